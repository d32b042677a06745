#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Ref.h"

// One page of a market: its price and its nine tiles, in the page's child order. `Item` is the
// market's tile component; it answers isUnlocked() for the item it shows.
template <typename Item>
struct MarketPage {
  int32_t Price = 0;  // gold for one random item of the page; also the base of gun upgrade prices
  std::vector<Ref<Item>> Items;

  bool isAllItemsUnLocked() const { return GetNumbOfLockedItems() == 0; }
  int GetNumbOfLockedItems() const {
    int locked = 0;
    for (const Ref<Item>& item : Items) locked += item && !item->isUnlocked();
    return locked;
  }
  // Index within the page of the first locked tile; 0 when none is locked.
  int GetOnlyLockedItemIndex() const {
    for (int i = 0; i < static_cast<int>(Items.size()); ++i)
      if (Items[i] && !Items[i]->isUnlocked()) return i;
    return 0;
  }
};
