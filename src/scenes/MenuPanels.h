#pragma once

class GameObject;
class Scene;
struct PlayerContent;

// The game's interface: every full-screen panel (main, in-game, pause, end, the two markets, dead list,
// settings), the daily gift and reward overlays, the controllers that run them, and the keys.
//
// The controllers (MenuTransition, MainMenuControl, GameMenuControl, PauseMenuControl, GameEndMenu,
// the two markets, DeadListMenu, TutorialMenu, MenuKeyboard) live on one object beside the panels,
// never on a panel: switching panels hides the panel that started a sequence (the market entry,
// the pause over a draining boss bar), and a hidden object's sequences end.
//
// Keys: Left / A and the left shoulder hold the left shot button, Right / D and the right shoulder the
// right one; Escape (and the gamepad's back and start) is the shown panel's back button or, in play,
// pause; Return is its main button. Losing the window's focus during play opens the pause panel.
class MenuPanels {
 public:
  // Object names scripts, bots and tests use.
  static constexpr const char* kControllers = "MenuControllers";
  static constexpr const char* kPlay = "btnPlay";
  static constexpr const char* kSettings = "btnSettings";
  static constexpr const char* kLeaderboard = "btnLeaderboard";
  static constexpr const char* kDeadlist = "btnDeadlist";
  static constexpr const char* kMarketGun = "btnMarketGun";
  static constexpr const char* kMarketOutfit = "btnMarketOutfit";
  static constexpr const char* kResume = "btnResume";
  static constexpr const char* kPauseRestart = "btnPauseRestart";
  static constexpr const char* kPauseHome = "btnPauseHome";
  static constexpr const char* kContinue = "btnContunie";
  static constexpr const char* kRestart = "btnRestart";
  static constexpr const char* kEndMainMenu = "btnEndMainMenu";
  static constexpr const char* kEndLeaderboard = "btnEndLeaderboard";
  static constexpr const char* kPauseSound = "btnPauseSound";
  static constexpr const char* kPauseMusic = "btnPauseMusic";
  static constexpr const char* kMarketGunBack = "btnMarketGunBack";
  static constexpr const char* kMarketOutfitBack = "btnMarketOutfitBack";
  static constexpr const char* kDeadlistBack = "btnDeadlistBack";
  static constexpr const char* kDeadlistReward = "btnDeadlistReward";
  static constexpr const char* kSettingsBack = "btnSettingsBack";
  static constexpr const char* kDaily = "Menu_Daily";
  static constexpr const char* kDailyClose = "btnDailyClose";
  static constexpr const char* kReward = "Menu_Reward";
  static constexpr const char* kRewardOk = "btnRewardOk";

  // Builds everything under canvasRoot (null: a new root object "Canvas"; a root without a Canvas and
  // its 720 x 1280 rectangle gets them) and binds the keys in the scene's UISystem. Returns the
  // controllers' object.
  // `player` gives the markets their pages and prices (null: markets without pages).
  static GameObject* Build(Scene& scene, GameObject* canvasRoot, const PlayerContent* player = nullptr);
};

// The game scene's single call: the in-game HUD and every menu panel, under the given canvas root.
void BuildHudAndMenus(Scene& scene, GameObject* canvasRoot, const PlayerContent* player = nullptr);
