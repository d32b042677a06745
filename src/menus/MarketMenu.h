#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Text;

// Common base of the gun market and the outfit market, one instance per market panel.
// Each instance registers under the market it belongs to, so the gold keeper can reach both.
// For now it shows the gold and leads back to the main panel; the pages come with the markets.
class MarketMenu : public Component {
 public:
  enum class eMarket { GUN = 0, OUTFIT = 1 };

  explicit MarketMenu(eMarket market = eMarket::GUN) : market_(market) {}

  // The gun market's and the outfit market's instance (null while that market does not exist).
  static MarketMenu* GunMarket() { return gunMarket_; }
  static MarketMenu* OutfitMarket() { return outfitMarket_; }

  // Seconds the camera glides back toward the main menu view before the main panel shows.
  static constexpr float kBackSeconds = 0.5f;

  Ref<Text> txtGold;

  eMarket market() const { return market_; }

  // Gold label: the number.
  void SetGoldText(int gold);
  // Back to the main panel: the camera glides to the menu view with every panel hidden, then the
  // main panel shows.
  virtual void OnClick_Back();

  int shownGold() const { return shownGold_; }
  int goldTextCount() const { return goldTextCount_; }

 protected:
  // Markets that override these call the base first.
  void Awake() override;
  void OnDestroy() override;

 private:
  Sequence IStartMain();

  static inline MarketMenu* gunMarket_ = nullptr;
  static inline MarketMenu* outfitMarket_ = nullptr;

  eMarket market_;
  int shownGold_ = 0;
  int goldTextCount_ = 0;
};
