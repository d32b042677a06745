#pragma once

#include <vector>

#include "menus/MarketGunItem.h"
#include "menus/MarketTiles.h"
#include "platform/core/SingleInstance.h"

class MarketGunInfo;

using MarketGunPage = MarketPage<MarketGunItem>;

// The gun market: pages of nine guns, one price a page. Paying a page's price unlocks one of its locked
// guns at random (the roulette when two or more are locked); tapping a gun equips it, and tapping the
// equipped gun opens the info panel with its stats and its next upgrade. Tile k of the whole market
// (page by page) shows gun id k, so gun id k is on page k / 9 at position k mod 9.
class MarketGunMenu : public MarketTiles<MarketGunItem>, public SingleInstance<MarketGunMenu> {
 public:
  MarketGunMenu() : MarketTiles(eMarket::GUN) {}

  std::vector<Ref<MarketGunItem>>& Guns = Tiles;     // every tile, in page order
  std::vector<MarketGunPage>& GunPages = TilePages;  // prices authored; tiles filled by Initialize
  Ref<MarketGunInfo> InfoMenu;

  // Collects the tiles of every page, shows gun k on tile k, then the page of the equipped gun.
  void Initialize();
  // Equips the tile's gun (even a locked one: the tiles decide what can be tapped); with activateInfo
  // opens the info panel, otherwise plays GunSelect. Ignored while the roulette runs.
  void OnClick_Item(MarketGunItem* marketItem, int pageId, bool activateInfo);

 protected:
  void Awake() override;
  void OnDestroy() override;
  void SetUp() override;
  void TakePrize(int page, int index) override;
};
