/*
 * Runs the outfit market's own part of the shared market: it binds outfits to tiles, dresses the
 * player in a tapped or won outfit and controls the armour meanwhile. Opening the market takes the
 * armour off and going back puts it on again, so the two calls form a pair. Paging, payment and
 * the roulette are inherited from MarketMenu.
 */
#include "menus/MarketOutfitMenu.h"

#include <algorithm>

#include "gameflow/CommonPlayerSettings.h"
#include "menus/MarketOutfitItem.h"
#include "menus/MarketReveal.h"
#include "platform/core/Template.h"
#include "player/CommonPlayerOutfits.h"
#include "player/OutfitItem.h"
#include "player/PlayerCreator.h"
#include "player/PlayerMain.h"
#include "player/PlayerOutfitController.h"
#include "services/InGameAudioControl.h"

namespace {
constexpr std::string_view kSelf = "MarketOutfitMenu";

// Null when no player is active or the player has no outfit controller; callers then skip the
// armour or store the choice instead.
PlayerOutfitController* PlayerOutfit() {
  PlayerMain* player = PlayerCreator::ActivePlayerMain.get();
  return player ? player->myOutfit.get() : nullptr;
}
}  // namespace

void MarketOutfitMenu::Awake() {
  RegisterInstance();
  MarketMenu::Awake();
}

void MarketOutfitMenu::OnDestroy() {
  ClearInstance();
  MarketMenu::OnDestroy();
}

void MarketOutfitMenu::SetUp() {
  // Comes before Initialize because it builds the pager and selects page 0; the worn outfit's page
  // is chosen on top of that.
  MarketMenu::SetUp();
  Initialize();
}

void MarketOutfitMenu::Initialize() {
  CollectTiles();
  if (const CommonPlayerOutfits* catalogue = CommonPlayerOutfits::Require(kSelf))
    for (size_t k = 0; k < catalogue->Outfits.size() && k < Outfits.size(); ++k)
      if (MarketOutfitItem* tile = Outfits[k].get())
        tile->Initialize(&catalogue->Outfits[k], static_cast<int>(k) / kItemsPerPage);
  // Outfit id 20 opens page 20 / 9 = 2, and the clamp holds the result within the existing pages.
  if (!OutfitPages.empty())
    SelectPageDirect(
        std::clamp(CommonPlayerSettings::GetPlayerOutfitId() / kItemsPerPage, 0, numberOfPages() - 1));
}

void MarketOutfitMenu::OnMarketActivated() {
  MarketMenu::OnMarketActivated();
  if (PlayerOutfitController* outfit = PlayerOutfit()) outfit->SetArmorOnOutfit(false);
}

void MarketOutfitMenu::OnClick_Back() {
  // Tested before the armour is touched: a Back press during the roulette must neither dress the
  // player in armour nor start the way to the main panel.
  if (isRandomUnlocking) return;
  if (PlayerOutfitController* outfit = PlayerOutfit()) outfit->SetArmorOnOutfit(true);
  MarketMenu::OnClick_Back();
}

void MarketOutfitMenu::TakePrize(int page, int index) {
  MarketOutfitItem* tile = Tile(page, index);
  // Wears the prize like a tapped outfit, sound included. It relies on isRandomUnlocking being
  // false by now, as OnClick_Item ignores calls while it is set.
  OnClick_Item(tile);
  const OutfitItem* outfit = tile ? tile->myOutfitItem : nullptr;
  // The reveal builds its picture from the bare template, so the outfit's sprites are put on
  // afterwards, provided Show returned a picture.
  if (MarketReveal* reveal = objReveal.get(); reveal && outfit && outfit->Prefab)
    if (GameObject* picture = reveal->Show("NEW OUTFIT", "", &outfit->Prefab->prototype(), nullptr))
      MarketOutfitItem::Dress(*picture, *outfit);
}

void MarketOutfitMenu::OnClick_Item(MarketOutfitItem* marketItem) {
  if (isRandomUnlocking || !marketItem) return;
  const int outfitId = IdOf(marketItem);
  if (outfitId < 0) return;
  if (InGameAudioControl* audio = InGameAudioControl::Require(kSelf)) audio->PlayAudio(audio->OutfitWear, 0);
  if (PlayerOutfitController* outfit = PlayerOutfit()) {
    outfit->SetOutfit(outfitId);
    // Dressing puts the armour on; it stays off while the market is open.
    outfit->SetArmorOnOutfit(false);
  } else {  // no player standing: the choice is kept for the next run
    CommonPlayerSettings::SetPlayerOutfitId(outfitId);
  }
  // Last, so the tiles compare themselves with the new choice and the outfit worn before loses its
  // mark.
  Refresh();
}
