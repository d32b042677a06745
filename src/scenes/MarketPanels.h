#pragma once

#include <vector>

class GameObject;
class MarketGunMenu;
class MarketOutfitMenu;
class MenuKeyboard;
class VideoAdRewardMenu;

// The two market panels (Menu_Market with the gun market and its info panel, Menu_Outfit), the
// rewarded video's reward dialog, and their keys. The markets' controllers live beside the panels
// (MenuPanels); the builders fill their authored fields.
//
// Layout, canvas units (720 x 1280, y up): the title bar at the top with the back button and the gold;
// below it a clear band where the camera's market view shows the player on the ground floor; then the
// market card: the page view of 3 x 3 tiles, the pager dots, and the bottom bar with the unlock button
// (page price, short-gold cover) and the watch-video button.
class MarketPanels {
 public:
  // Object names scripts, bots and tests use. Tiles are named by their index over the whole market:
  // "btnGunItem0" is gun id 0, "btnOutfitItem9" the first outfit of the second page.
  static constexpr const char* kGunItem = "btnGunItem";
  static constexpr const char* kOutfitItem = "btnOutfitItem";
  static constexpr const char* kGunUnlock = "btnGunUnlock";
  static constexpr const char* kOutfitUnlock = "btnOutfitUnlock";
  static constexpr const char* kGunWatchVideo = "btnGunWatchVideo";
  static constexpr const char* kOutfitWatchVideo = "btnOutfitWatchVideo";
  static constexpr const char* kInfoUpgrade = "btnInfoUpgrade";
  static constexpr const char* kInfoExit = "btnInfoExit";
  static constexpr const char* kInfoPanel = "GunInfo";
  // The reveal of what a purchase brought (each market's "Reveal"): its backdrop closes it.
  static constexpr const char* kGunReveal = "btnGunReveal";
  static constexpr const char* kOutfitReveal = "btnOutfitReveal";
  static constexpr const char* kRewarded = "dlgRewarded";
  static constexpr const char* kRewardedClose = "btnRewardedClose";

  // `pagePrices`: one page of nine tiles per price (none: an empty market).
  static GameObject* BuildGunMarket(GameObject& root, MarketGunMenu& market, MenuKeyboard& keys,
                                    const std::vector<int>& pagePrices, const char* backName);
  static GameObject* BuildOutfitMarket(GameObject& root, MarketOutfitMenu& market, MenuKeyboard& keys,
                                       const std::vector<int>& pagePrices, const char* backName);
  // The reward dialog, an overlay above the panels (hidden).
  static GameObject* BuildRewardDialog(GameObject& root, VideoAdRewardMenu& menu, MenuKeyboard& keys);
};
