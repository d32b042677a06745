#include "menus/MarketMenu.h"

void MarketMenu::Awake() {
  (market_ == eMarket::GUN ? gunMarket_ : outfitMarket_) = this;
}

void MarketMenu::OnDestroy() {
  MarketMenu*& slot = market_ == eMarket::GUN ? gunMarket_ : outfitMarket_;
  if (slot == this) slot = nullptr;
}

void MarketMenu::SetGoldText(int gold) {
  shownGold_ = gold;
  ++goldTextCount_;
}
