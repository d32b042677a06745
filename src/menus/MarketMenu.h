#pragma once

#include "platform/core/Component.h"

// Common base of the gun market and the outfit market, one instance per market panel.
// Each instance registers under the market it belongs to, so the gold keeper can reach both.
// For now it keeps the gold its label is to show.
class MarketMenu : public Component {
 public:
  enum class eMarket { GUN = 0, OUTFIT = 1 };

  explicit MarketMenu(eMarket market = eMarket::GUN) : market_(market) {}

  // The gun market's and the outfit market's instance (null while that market does not exist).
  static MarketMenu* GunMarket() { return gunMarket_; }
  static MarketMenu* OutfitMarket() { return outfitMarket_; }

  eMarket market() const { return market_; }

  // Gold label: the number.
  void SetGoldText(int gold);

  int shownGold() const { return shownGold_; }
  int goldTextCount() const { return goldTextCount_; }

 protected:
  // Markets that override these call the base first.
  void Awake() override;
  void OnDestroy() override;

 private:
  static inline MarketMenu* gunMarket_ = nullptr;
  static inline MarketMenu* outfitMarket_ = nullptr;

  eMarket market_;
  int shownGold_ = 0;
  int goldTextCount_ = 0;
};
