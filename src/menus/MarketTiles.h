#pragma once

#include <algorithm>
#include <vector>

#include "menus/MarketMenu.h"
#include "menus/MarketPage.h"
#include "platform/core/GameObject.h"

// What the gun and the outfit market share about their tiles: the tiles collected from the page roots
// (tile k of the market shows item k), the pages with their prices, and the tile operations the
// roulette and the unlock work with. `Item` is the tile component: isUnlocked(), Unlock(), Refresh(),
// SetSelected(bool).
template <typename Item>
class MarketTiles : public MarketMenu {
 public:
  using MarketMenu::MarketMenu;

  std::vector<Ref<Item>> Tiles;             // every tile, in page order
  std::vector<MarketPage<Item>> TilePages;  // prices authored; tiles filled by CollectTiles

  // The base's selection, then the page's price and unlock button.
  void SelectPage(int index) override {
    MarketMenu::SelectPage(index);
    ShowPageOffer(index);
  }
  void SelectPageDirect(int index) override {
    MarketMenu::SelectPageDirect(index);
    ShowPageOffer(index);
  }
  // Ignored while the roulette runs.
  void OnClick_Back() override {
    if (isRandomUnlocking) return;
    MarketMenu::OnClick_Back();
  }

  void Refresh() override {
    for (const MarketPage<Item>& page : TilePages)
      for (const Ref<Item>& tile : page.Items)
        if (Item* t = tile.get()) t->Refresh();
    RefreshUnlockButton();
  }

  // The price of the first page holding the tile; 0 if none.
  int GetPriceOfItem(const Item* item) const {
    for (const MarketPage<Item>& page : TilePages)
      for (const Ref<Item>& tile : page.Items)
        if (tile.get() == item) return page.Price;
    return 0;
  }

  // The tile's index in the whole market (its item id), or -1.
  int IdOf(const Item* item) const {
    const auto it =
        std::find_if(Tiles.begin(), Tiles.end(), [&](const Ref<Item>& t) { return t.get() == item; });
    return it == Tiles.end() ? -1 : static_cast<int>(it - Tiles.begin());
  }

 protected:
  // Every tile under each page root, in child order, into Tiles and its page.
  void CollectTiles() {
    Tiles.clear();
    TilePages.resize(Pages.size());
    for (size_t i = 0; i < Pages.size(); ++i) {
      TilePages[i].Items.clear();
      if (GameObject* page = Pages[i].get())
        for (Item* tile : page->template GetComponentsInChildren<Item>(true)) {
          Tiles.push_back(tile);
          TilePages[i].Items.push_back(tile);
        }
    }
  }

  Item* Tile(int page, int index) const {
    if (page < 0 || page >= static_cast<int>(TilePages.size())) return nullptr;
    const auto& items = TilePages[page].Items;
    return index >= 0 && index < static_cast<int>(items.size()) ? items[index].get() : nullptr;
  }

  int PagePrice(int page) const override {
    return page >= 0 && page < static_cast<int>(TilePages.size()) ? TilePages[page].Price : 0;
  }
  int TilesOnPage(int page) const override {
    return page >= 0 && page < static_cast<int>(TilePages.size())
               ? static_cast<int>(TilePages[page].Items.size())
               : 0;
  }
  bool IsTileUnlocked(int page, int index) const override {
    const Item* tile = Tile(page, index);
    return !tile || tile->isUnlocked();
  }
  void SetTileSelected(int page, int index, bool selected) override {
    if (Item* tile = Tile(page, index)) tile->SetSelected(selected);
  }
  void UnlockTile(int page, int index) override {
    if (Item* tile = Tile(page, index)) tile->Unlock();
  }
};
