#pragma once

#include <string>

class MarketMenu;
class UISystem;

// The bot's shopping between runs (--autoplay), through the markets' buttons only, as a player would
// shop: when the gold covers a page's price it opens the gun market and unlocks a random gun of the
// first page that still has locked guns, equips the strongest gun it owns (bullets x damage / reload),
// and upgrades the equipped gun when the gold covers the next step. Outfits come when every gun is
// owned. Every purchase is logged ("autoplay: ...").
//
// It reads the markets' state (prices, ownership, the roulette) and acts one button a moment, leaving
// the panels time to answer (the roulette, the info panel, a page flip).
class AutoShopper {
 public:
  // On the main panel: opens a market when there is something to buy there (true), or leaves the
  // panel to the caller (false: play).
  bool OnMainPanel(UISystem& ui);
  // Whether a market has something the gold buys now.
  bool WantsToShop() const;
  // One moment of a visit to the gun market or the outfit market; the way out is the back button.
  void InGunMarket(UISystem& ui);
  void InOutfitMarket(UISystem& ui);

  // Frames between two presses of a visit.
  static constexpr int kPauseFrames = 10;

 private:
  enum class Kind { None, Unlock, Equip, Upgrade };
  struct Plan {
    Kind kind = Kind::None;
    int page = 0;  // the page the press is on
    int item = 0;  // the gun id to equip or upgrade
  };
  Plan NextGunStep() const;
  Plan NextOutfitStep() const;
  // Flips toward the page (true) or finds it shown (false).
  static bool TurnTo(UISystem& ui, int shownPage, int page);
  // A purchase's reveal still showing is tapped away, as a player would.
  static bool CloseReveal(UISystem& ui, const MarketMenu& market, const char* closeName);
  bool Waiting();

  int pause_ = 0;
};
