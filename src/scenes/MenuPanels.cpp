#include "scenes/MenuPanels.h"

#include <functional>
#include <string>
#include <utility>

#include "gameflow/GameStateManager.h"
#include "levels/MainLevelManager.h"
#include "menus/DailyRewardController.h"
#include "menus/DeadListMenu.h"
#include "menus/GameEndMenu.h"
#include "menus/MainMenuControl.h"
#include "menus/MarketGunMenu.h"
#include "menus/MarketOutfitMenu.h"
#include "menus/MenuKeyboard.h"
#include "menus/MenuTransition.h"
#include "menus/PauseMenuControl.h"
#include "menus/TutorialMenu.h"
#include "menus/VideoAdRewardMenu.h"
#include "platform/app/App.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/services/BoardEntry.h"
#include "platform/services/GamesService.h"
#include "platform/services/ModalDialog.h"
#include "platform/services/StoreReview.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIElement.h"
#include "platform/ui/UISystem.h"
#include "player/GameMenuControl.h"
#include "scenes/DailyRewardPanel.h"
#include "scenes/DeadListPanel.h"
#include "scenes/HudPanel.h"
#include "scenes/MarketPanels.h"
#include "scenes/RewardPanel.h"
#include "scenes/SettingsPanel.h"
#include "scenes/UiWidgets.h"
#include "scenes/content/PlayerContent.h"
#include "services/AdvertisingManager.h"
#include "services/LeaderboardsManager.h"
#include "services/NativeDialogs.h"
#include "services/SettingsMenu.h"

namespace {
constexpr std::string_view kSelf = "MenuPanels";
using W = UiWidgets;

// A handler on a controller that may be gone by the time the button is pressed.
template <typename T>
std::function<void()> Call(T* controller, void (T::*handler)()) {
  // The handler is stored in the button, so it keeps a Ref and looks the controller up on each
  // press. A captured plain pointer would dangle once the controller is destroyed.
  Ref<T> ref(controller);
  return [ref, handler] {
    if (T* c = ref.get()) (c->*handler)();
  };
}

// A dimmed full-screen backdrop that swallows presses, with a card in the middle.
GameObject* Dialog(GameObject& panel, Vector2 cardSize, Vector2 cardAt = {0, 0}) {
  // Later siblings lie over earlier ones, so the backdrop is made before the card. In the other
  // order it would cover the card and take the presses meant for its buttons.
  W::Fill(panel, "Backdrop", {0, 0}, {Canvas::kWidth, Canvas::kHeight}, W::kDim)->raycastTarget = true;
  GameObject* card = W::Rect(panel, "Card", cardAt, cardSize);
  card->AddComponent<Panel>(W::kCard, 36);
  return card;
}

// Plain pointers to the components of one canvas, passed from builder to builder while it is set
// up. The button handlers made here outlive this struct, so they hold a Ref made from a pointer
// and not the struct itself.
struct Controllers {
  GameObject* object = nullptr;
  MenuTransition* menus = nullptr;
  MainMenuControl* main = nullptr;
  GameMenuControl* hud = nullptr;
  PauseMenuControl* pause = nullptr;
  GameEndMenu* end = nullptr;
  DeadListMenu* deadList = nullptr;
  TutorialMenu* tutorial = nullptr;
  MenuKeyboard* keys = nullptr;
  MarketGunMenu* gunMarket = nullptr;
  MarketOutfitMenu* outfitMarket = nullptr;
  VideoAdRewardMenu* videoReward = nullptr;
  DailyRewardController* daily = nullptr;
  SettingsMenu* settings = nullptr;
};

// A gear: a disc with eight teeth and a hole, in the interface's text colour.
void Gear(GameObject& parent, float size) {
  GameObject* gear = W::Rect(parent, "Gear", {0, 0}, {size, size});
  for (int i = 0; i < 4; ++i) {
    GameObject* teeth = W::Rect(*gear, "Teeth", {0, 0}, {size * 0.22f, size});
    teeth->AddComponent<Panel>(W::kText, size * 0.04f);
    teeth->transform().localRotation = 45.0f * float(i);
  }
  W::Rect(*gear, "Wheel", {0, 0}, {size * 0.74f, size * 0.74f})
      ->AddComponent<Image>(SpriteLibrary::Get("circle"), W::kText);
  W::Rect(*gear, "Hole", {0, 0}, {size * 0.3f, size * 0.3f})
      ->AddComponent<Image>(SpriteLibrary::Get("circle"), W::kSlate);
}

GameObject* BuildMain(GameObject& root, Controllers& c) {
  GameObject* panel = W::Screen(root, "Menu_Main");
  // The title and the other panels' buttons sit high, PLAY in the band below the ground floor: the
  // player standing on the ground floor stays in plain view between them. Shades behind both.
  // The fade and the score hang on the shade and the tagline, which sit in the top band: on a taller
  // canvas or under a notch they move with the title instead of staying behind in the middle band.
  Panel* topShade =
      W::Fill(*panel, "TopShade", {0, 430}, {Canvas::kWidth, 420}, Color(0.03f, 0.04f, 0.08f, 0.58f));
  W::Fill(*topShade->gameObject(), "TopShadeFade", {0, -222}, {Canvas::kWidth, 24},
          Color(0.03f, 0.04f, 0.08f, 0.3f));
  W::Fill(*panel, "BottomShade", {0, -555}, {Canvas::kWidth, 170}, Color(0.03f, 0.04f, 0.08f, 0.6f));

  W::Label(*panel, "Title", {0, 470}, {680, 100}, "FLOORSHOT", 86, W::kText, true);
  W::Fill(*panel, "TitleRule", {0, 408}, {120, 6}, W::kAccent, 3);
  // A plate behind the tagline and the best score, which lie over the floors' window frames and lamps.
  W::Fill(*panel, "TaglinePlate", {0, 343}, {470, 116}, Color(0.03f, 0.04f, 0.08f, 0.78f), 30);
  Text* tagline = W::Label(*panel, "Tagline", {0, 368}, {680, 36}, "hold to aim  \xC2\xB7  let go to fire",
                           26, W::kMuted);
  // The number is the best score: a "BEST" badge before the label's own "SCORE:" text, the pair about
  // centred (the label grows to the right with the number's digits).
  GameObject* best = W::Rect(*tagline->gameObject(), "Best", {-108, -50}, {84, 36});
  best->AddComponent<Panel>(W::kAccent, 18);
  W::Label(*best, "Caption", {0, 1}, {84, 36}, "BEST", 22, W::kInk, true);
  c.main->txtScore = W::Label(*tagline->gameObject(), "txtScore", {144, -50}, {400, 44}, "SCORE:0", 32,
                              W::kAccent, true, Text::Alignment::Left);

  GameObject* chip = W::Rect(*panel, "GoldChip", {248, 590}, {180, 60});
  chip->AddComponent<Panel>(Color(0.05f, 0.06f, 0.1f, 0.7f), 30);
  W::Coin(*chip, "Coin", {-58, 0}, 34);
  c.main->txtGold =
      W::Label(*chip, "txtGold", {22, 0}, {110, 44}, "0", 30, W::kGold, true, Text::Alignment::Left);

  W::Action(*panel, MenuPanels::kPlay, {0, -564}, {440, 96}, "PLAY", true,
            Call(c.main, &MainMenuControl::OnClick_Play), 56);
  W::Action(*panel, MenuPanels::kMarketGun, {-162, 150}, {300, 88}, "GUNS", false,
            Call(c.main, &MainMenuControl::OnClick_MarketGun), 32);
  W::Action(*panel, MenuPanels::kMarketOutfit, {162, 150}, {300, 88}, "OUTFITS", false,
            Call(c.main, &MainMenuControl::OnClick_MarketOutfit), 32);
  W::Action(*panel, MenuPanels::kDeadlist, {-162, 46}, {300, 88}, "DEAD LIST", false,
            Call(c.main, &MainMenuControl::OnClick_Deadlist), 32);
  W::Action(*panel, MenuPanels::kLeaderboard, {162, 46}, {300, 88}, "LEADERBOARD", false,
            Call(c.main, &MainMenuControl::OnClick_Leaderboard), 30);
  // 88 units: 44 CSS px, a finger's size, on a 360 px wide phone (the narrowest common one).
  Button* settings = W::Action(*panel, MenuPanels::kSettings, {-290, 578}, {88, 88}, "", false,
                               Call(c.main, &MainMenuControl::OnClick_Settings));
  Gear(*settings->gameObject(), 52);
  c.keys->SetKeys(panel, {}, {MenuPanels::kPlay});
  return panel;
}

// A sound or music switch of the pause panel: its glyph and name, and ON or OFF as the setting stands
// (SettingsMenu shows one of the two).
void PauseSwitch(GameObject& card, const char* name, float x, const char* glyph, const char* label,
                 std::function<void()> onClick, std::vector<Ref<GameObject>>& on,
                 std::vector<Ref<GameObject>>& off) {
  Button* button = W::Action(card, name, {x, -300}, {184, 88}, "", false, std::move(onClick));
  GameObject* row = button->gameObject();
  W::Label(*row, "Glyph", {-62, 0}, {44, 60}, glyph, 34, W::kAccent, true);
  W::Label(*row, "Label", {10, 12}, {110, 30}, label, 20, W::kText, true);
  GameObject* onMark = W::Label(*row, "On", {10, -16}, {110, 30}, "ON", 22, W::kWin, true)->gameObject();
  GameObject* offMark = W::Label(*row, "Off", {10, -16}, {110, 30}, "OFF", 22, W::kMuted, true)->gameObject();
  on.emplace_back(onMark);
  off.emplace_back(offMark);
}

GameObject* BuildPause(GameObject& root, Controllers& c) {
  GameObject* panel = W::Screen(root, "Menu_Pause");
  GameObject* card = Dialog(*panel, {520, 760});
  W::Label(*card, "Title", {0, 290}, {460, 80}, "PAUSED", 64, W::kText, true);
  W::Fill(*card, "TitleRule", {0, 236}, {90, 6}, W::kAccent, 3);
  W::Action(*card, MenuPanels::kResume, {0, 130}, {380, 108}, "RESUME", true,
            Call(c.pause, &PauseMenuControl::OnClick_Resume), 44);
  // Restart leaves the run and starts the same level again; home leaves it for the main panel.
  Ref<PauseMenuControl> pause(c.pause);
  W::Action(*card, MenuPanels::kPauseRestart, {0, 0}, {380, 92}, "RESTART", false, [pause] {
    if (PauseMenuControl* p = pause.get()) p->OnClick_Restart();
    if (GameStateManager* game = GameStateManager::Require(kSelf))
      game->StartGame(MainLevelManager::LastLevelNumb);
  });
  Ref<MenuTransition> menus(c.menus);
  W::Action(*card, MenuPanels::kPauseHome, {0, -110}, {380, 92}, "HOME", false, [pause, menus] {
    if (PauseMenuControl* p = pause.get()) p->OnClick_Home();
    if (MenuTransition* m = menus.get()) m->Activate(m->Menu_Main);
  });
  W::Fill(*card, "SwitchRule", {0, -200}, {380, 3}, W::kSlate);
  SettingsMenu& settings = *c.settings;
  PauseSwitch(*card, MenuPanels::kPauseSound, -96, "\xE2\x99\xAA", "SOUND",
              Call(c.settings, &SettingsMenu::ChangeSoundState), settings.imgSoundOn, settings.imgSoundOff);
  PauseSwitch(*card, MenuPanels::kPauseMusic, 96, "\xE2\x99\xAB", "MUSIC",
              Call(c.settings, &SettingsMenu::ChangeMusicState), settings.MusicOn, settings.MusicOff);
  c.keys->SetKeys(panel, {MenuPanels::kResume}, {MenuPanels::kResume});
  return panel;
}

// The end panel's icon: a disc in the heading's colour with a star (a win) or a cross (a defeat).
GameObject* EndIcon(GameObject& card, const char* name, Color color, bool win) {
  GameObject* icon = W::Rect(card, name, {0, 392}, {104, 104});
  icon->AddComponent<Image>(SpriteLibrary::Get("circle"), color);
  if (win) {
    W::Rect(*icon, "Star", {0, 2}, {70, 70})->AddComponent<Image>(SpriteLibrary::Get("star"), W::kInk);
  } else {
    for (float angle : {45.0f, -45.0f}) {
      GameObject* bar = W::Rect(*icon, "Bar", {0, 0}, {64, 14});
      bar->AddComponent<Panel>(W::kInk, 7);
      bar->transform().localRotation = angle;
    }
  }
  return icon;
}

GameObject* BuildEnd(GameObject& root, Controllers& c) {
  GameObject* panel = W::Screen(root, "Menu_End");
  GameObject* card = Dialog(*panel, {560, 1090});
  c.end->WinColor = W::kWin;
  c.end->DefeatColor = W::kDefeat;
  c.end->objWinIcon = EndIcon(*card, "WinIcon", W::kWin, true);
  c.end->objDefeatIcon = EndIcon(*card, "DefeatIcon", W::kDefeat, false);
  c.end->txtHeading =
      W::Label(*card, "txtHeading", {0, 300}, {500, 80}, GameEndMenu::kWinHeading, 64, W::kText, true);
  c.end->txtLevel = W::Label(*card, "txtLevel", {0, 236}, {500, 50}, "LEVEL:1", 38, W::kText, true);
  W::Fill(*card, "LevelRule", {0, 196}, {90, 6}, W::kAccent, 3);

  GameObject* scoreGroup = W::Rect(*card, "ScoreGroup", {0, 110}, {500, 150});
  W::Label(*scoreGroup, "Caption", {0, 46}, {400, 34}, "SCORE", 26, W::kMuted, true);
  c.end->txtEndScore = W::Label(*scoreGroup, "txtEndScore", {0, -18}, {500, 90}, "0", 76, W::kGold, true);
  c.end->txtBest = W::Label(*card, "txtBest", {0, 24}, {500, 36}, "BEST 0", 28, W::kMuted, true);
  GameObject* newBest = W::Rect(*card, "NewBest", {170, 156}, {150, 44});
  newBest->AddComponent<Panel>(W::kAccent, 22);
  W::Label(*newBest, "Caption", {0, 0}, {150, 44}, "NEW BEST", 22, W::kInk, true);
  c.end->objNewBest = newBest;

  GameObject* goldRow = W::Rect(*card, "GoldRow", {0, -38}, {300, 56});
  W::Coin(*goldRow, "Coin", {-10, 0}, 40);
  c.end->txtGoldEarned = W::Label(*goldRow, "txtGoldEarned", {88, 0}, {150, 50}, "+0", 40, W::kGold, true,
                                  Text::Alignment::Left);
  c.end->txtTip = W::Label(*card, "txtTip", {0, -122}, {520, 70}, "", 25, W::kText);

  Button* next = W::Action(*card, MenuPanels::kContinue, {0, -250}, {440, 132}, "", true,
                           Call(c.end, &GameEndMenu::OnClick_Contunie));
  W::Label(*next->gameObject(), "Heading", {0, 20}, {420, 50}, "CONTINUE", 42, W::kInk, true);
  c.end->txtNextLevel = W::Label(*next->gameObject(), "txtNextLevel", {0, -28}, {420, 34}, "LEVEL:2", 26,
                                 Color(0.07f, 0.09f, 0.14f, 0.75f), true);
  c.end->btnContunie = next->gameObject();
  c.end->btnRestart = W::Action(*card, MenuPanels::kRestart, {0, -250}, {440, 132}, "RESTART", true,
                                Call(c.end, &GameEndMenu::OnClick_Restart), 46)
                          ->gameObject();
  W::Action(*card, MenuPanels::kEndMainMenu, {0, -380}, {440, 92}, "MAIN MENU", false,
            Call(c.end, &GameEndMenu::OnClick_MainMenu), 34);
  W::Action(*card, MenuPanels::kEndLeaderboard, {0, -476}, {440, 88}, "LEADERBOARD", false,
            Call(c.end, &GameEndMenu::OnClick_Leaderboard), 28);
  c.keys->SetKeys(panel, {MenuPanels::kEndMainMenu}, {MenuPanels::kContinue, MenuPanels::kRestart});
  return panel;
}

// The plate that tells the player of a sign-in the leaderboard button asked for (above the panels).
void BuildSignInStatus(GameObject& root) {
  // Read directly: the interface's test worlds build the menus without the games service.
  LeaderboardsManager* leaderboards = LeaderboardsManager::instance;
  if (!leaderboards) return;
  GameObject* plate = W::Rect(root, "SignInStatus", {0, 470}, {400, 72});
  plate->AddComponent<Panel>(Color(0.05f, 0.06f, 0.1f, 0.94f), 36);
  leaderboards->txtSignInStatus = W::Label(*plate, "txtSignInStatus", {0, 0}, {380, 50},
                                           LeaderboardsManager::kSigningIn, 30, W::kText, true);
  leaderboards->objSignInStatus = plate;
  plate->SetActive(false);
}

// Must run before any panel is built. The two markets share the base MarketMenu and each sits on a
// child object of its own, so no object carries two components of that base.
Controllers MakeControllers(GameObject& root) {
  Controllers c;
  c.object = root.CreateChild(MenuPanels::kControllers);
  c.menus = c.object->AddComponent<MenuTransition>();
  c.main = c.object->AddComponent<MainMenuControl>();
  c.hud = c.object->AddComponent<GameMenuControl>();
  c.pause = c.object->AddComponent<PauseMenuControl>();
  c.end = c.object->AddComponent<GameEndMenu>();
  c.deadList = c.object->AddComponent<DeadListMenu>();
  c.tutorial = c.object->AddComponent<TutorialMenu>();
  c.keys = c.object->AddComponent<MenuKeyboard>();
  c.daily = c.object->AddComponent<DailyRewardController>();
  c.settings = c.object->AddComponent<SettingsMenu>();
  c.gunMarket = c.object->CreateChild("MarketGunControl")->AddComponent<MarketGunMenu>();
  c.outfitMarket = c.object->CreateChild("MarketOutfitControl")->AddComponent<MarketOutfitMenu>();
  c.videoReward = c.object->AddComponent<VideoAdRewardMenu>();
  return c;
}

void BindKeys(Scene& scene, MenuKeyboard* keys) {
  UISystem& ui = scene.System<UISystem>();
  Ref<MenuKeyboard> ref(keys);
  // In play they hold the shot buttons; in a market they flip its pages.
  auto flip = [ref](int direction) {
    return [ref, direction] {
      if (MenuKeyboard* k = ref.get()) k->OnFlip(direction);
    };
  };
  // The pad's shoulders and triggers likewise; its A presses the focused button (UISystem).
  for (const std::string& key : {std::string("Left"), std::string("A"), UISystem::PadName("leftshoulder"),
                                 UISystem::PadName("lefttrigger")})
    ui.BindKeyToButton(key, HudPanel::kLeftShot, flip(-1));
  for (const std::string& key : {std::string("Right"), std::string("D"), UISystem::PadName("rightshoulder"),
                                 UISystem::PadName("righttrigger")})
    ui.BindKeyToButton(key, HudPanel::kRightShot, flip(1));
  // The wheel away from the player shows earlier pages, toward the player later ones.
  ui.SetWheelAction([ref](float steps) {
    if (MenuKeyboard* k = ref.get(); k && steps != 0) k->OnFlip(steps > 0 ? -1 : 1);
  });
  auto escape = [ref] {
    if (MenuKeyboard* k = ref.get()) k->OnEscape();
  };
  auto enter = [ref] {
    if (MenuKeyboard* k = ref.get()) k->OnEnter();
  };
  // The pad's B is back; its Start (and Back) too, which in a run is the pause.
  for (const std::string& key :
       {std::string("Escape"), UISystem::PadName("b"), UISystem::PadName("back"), UISystem::PadName("start")})
    ui.BindKeyToAction(key, escape);
  for (const char* key : {"Return", "Keypad Enter"}) ui.BindKeyToAction(key, enter);
}
}  // namespace

GameObject* MenuPanels::Build(Scene& scene, GameObject* canvasRoot, const PlayerContent* player) {
  GameObject* root = canvasRoot ? canvasRoot : scene.CreateObject("Canvas");
  // The panels are laid out on the full 720 x 1280 canvas.
  if (!root->GetComponent<UIElement>())
    root->AddComponent<UIElement>(Vector2(Canvas::kWidth, Canvas::kHeight));
  if (!root->GetComponent<Canvas>()) root->AddComponent<Canvas>();
  Controllers c = MakeControllers(*root);
  MenuTransition& menus = *c.menus;

  menus.Menu_Main = BuildMain(*root, c);
  menus.Menu_Game = HudPanel::Build(*root, *c.hud, c.tutorial);
  c.keys->SetKeys(menus.Menu_Game.get(), {HudPanel::kPause}, {});
  menus.Menu_Pause = BuildPause(*root, c);
  menus.Menu_End = BuildEnd(*root, c);
  const std::vector<int> none;
  menus.Menu_Market = MarketPanels::BuildGunMarket(*root, *c.gunMarket, *c.keys,
                                                   player ? player->GunPagePrices : none, kMarketGunBack);
  menus.Menu_Outfit = MarketPanels::BuildOutfitMarket(
      *root, *c.outfitMarket, *c.keys, player ? player->OutfitPagePrices : none, kMarketOutfitBack);
  menus.Menu_Deadlist = DeadListPanel::Build(*root, *c.deadList, *c.keys);
  menus.Menu_Settings = SettingsPanel::Build(*root, *c.settings, *c.keys);
  DailyRewardPanel::Build(*root, *c.daily, *c.keys);
  BuildSignInStatus(*root);
  RewardPanel::Build(*root, *c.keys);
  MarketPanels::BuildRewardDialog(*root, *c.videoReward, *c.keys);
  // The video stand-in is above the panels, the native dialog above everything: registered last, they
  // take the keys first while they are up (Esc closes the video, skipping its reward). The instances are
  // read directly: the interface's test worlds build the menus without these services, and then there
  // is nothing to register.
  if (AdvertisingManager* ads = AdvertisingManager::Require(kSelf); ads && ads->service())
    c.keys->SetKeys(ads->service()->panel(), {RewardedAdService::kCloseButton}, {});
  // The games service's leaderboard and the store's thank-you card are above the panels too.
  if (LeaderboardsManager* leaderboards = LeaderboardsManager::Require(kSelf);
      leaderboards && leaderboards->service())
    c.keys->SetKeys(leaderboards->service()->panel(), {GamesService::kCloseButton},
                    {GamesService::kCloseButton});
  // The board's keys (a name, an address) above the leaderboard: Esc cancels, Enter is OK.
  if (LeaderboardsManager* leaderboards = LeaderboardsManager::Require(kSelf);
      leaderboards && leaderboards->service() && leaderboards->service()->entry())
    c.keys->SetKeys(leaderboards->service()->entry()->panel(), {BoardEntry::kCancelButton},
                    {BoardEntry::kOkButton});
  if (NativeDialogs* dialogs = NativeDialogs::Require(kSelf); dialogs && dialogs->review())
    c.keys->SetKeys(dialogs->review()->panel(), {StoreReview::kCloseButton}, {StoreReview::kCloseButton});
  if (NativeDialogs* dialogs = NativeDialogs::Require(kSelf); dialogs && dialogs->dialog())
    c.keys->SetKeys(dialogs->dialog()->panel(), {ModalDialog::kButton}, {ModalDialog::kButton});

  BindKeys(scene, c.keys);
  if (App* app = App::instance()) app->SetOnFocusLost(&PauseMenuControl::OnFocusLost);
  return c.object;
}

// For callers with no use for the controllers' object: the returned pointer is dropped, and the
// object lives on as a child of the canvas.
void BuildHudAndMenus(Scene& scene, GameObject* canvasRoot, const PlayerContent* player) {
  MenuPanels::Build(scene, canvasRoot, player);
}
