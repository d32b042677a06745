#pragma once

#include <vector>

#include "menus/MarketOutfitItem.h"
#include "menus/MarketTiles.h"
#include "platform/core/SingleInstance.h"

using MarketOutfitPage = MarketPage<MarketOutfitItem>;

// The outfit market: sells outfits the way the gun market sells guns (pages of nine, a paid random
// unlock with the same roulette, a tap to wear), without an info panel or upgrades. While it is open
// the player stands without armour; the back button puts the armour on again.
class MarketOutfitMenu : public MarketTiles<MarketOutfitItem>, public SingleInstance<MarketOutfitMenu> {
 public:
  MarketOutfitMenu() : MarketTiles(eMarket::OUTFIT) {}

  std::vector<Ref<MarketOutfitItem>>& Outfits = Tiles;  // tile k shows outfit id k
  std::vector<MarketOutfitPage>& OutfitPages = TilePages;

  // Collects the tiles, shows outfit k on tile k, then the page of the worn outfit.
  void Initialize();
  // Ignored while the roulette runs; otherwise the armour goes back on and the way back starts.
  void OnClick_Back() override;
  // The unlock button's cover, and the armour off.
  void OnMarketActivated() override;
  // Plays OutfitWear and dresses the player in the tile's outfit (every tap, the worn one too), with
  // the armour kept off. Ignored while the roulette runs.
  void OnClick_Item(MarketOutfitItem* marketItem);

 protected:
  void Awake() override;
  void OnDestroy() override;
  void SetUp() override;
  void TakePrize(int page, int index) override;
};
