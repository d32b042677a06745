/*
 * Runs the gun market's own part of the shared market: it binds catalogue guns to tiles, equips
 * the gun that is tapped and hands over a won one. Both a tap and a prize go through OnClick_Item,
 * so equipping, sound and refresh happen in one place. The paging, payment and roulette come from
 * MarketMenu.
 */
#include "menus/MarketGunMenu.h"

#include <algorithm>

#include "gameflow/CommonPlayerSettings.h"
#include "menus/ItemName.h"
#include "menus/MarketGunInfo.h"
#include "menus/MarketGunItem.h"
#include "menus/MarketReveal.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "player/CommonGun.h"
#include "player/PlayerCreator.h"
#include "player/PlayerMain.h"
#include "player/PlayerWeaponControl.h"
#include "services/InGameAudioControl.h"

namespace {
constexpr std::string_view kSelf = "MarketGunMenu";
}  // namespace

void MarketGunMenu::Awake() {
  RegisterInstance();
  MarketMenu::Awake();
}

void MarketGunMenu::OnDestroy() {
  ClearInstance();
  MarketMenu::OnDestroy();
}

void MarketGunMenu::SetUp() {
  // The base must run first: its pager set-up ends by selecting page 0, which would otherwise undo
  // the jump to the equipped gun's page in Initialize.
  MarketMenu::SetUp();
  Initialize();
}

void MarketGunMenu::Initialize() {
  CollectTiles();
  // The shorter of the two lists ends the loop, so a tile without a gun is left uninitialized.
  if (CommonGun* catalogue = CommonGun::Require(kSelf))
    for (size_t k = 0; k < catalogue->Guns.size() && k < Guns.size(); ++k)
      if (MarketGunItem* tile = Guns[k].get())
        tile->Initialize(&catalogue->Guns[k], static_cast<int>(k) / kItemsPerPage);
  // Gun id 13 opens page 13 / 9 = 1; an id beyond the last page opens the last one.
  if (!GunPages.empty())
    SelectPageDirect(
        std::clamp(CommonPlayerSettings::GetPlayerGunId() / kItemsPerPage, 0, numberOfPages() - 1));
}

void MarketGunMenu::TakePrize(int page, int index) {
  MarketGunItem* tile = Tile(page, index);
  // This works because the roulette clears isRandomUnlocking before it calls TakePrize; with the
  // flag still set the prize would not be equipped. Passing false keeps the info panel shut, since
  // the reveal follows.
  OnClick_Item(tile, 0, false);
  const GunItem* gun = tile ? tile->myGunItem : nullptr;
  if (MarketReveal* reveal = objReveal.get(); reveal && gun && gun->prfGun)
    reveal->Show("NEW GUN", ItemName::Shown(gun->Name), &gun->prfGun->prototype(), gun);
}

void MarketGunMenu::OnClick_Item(MarketGunItem* marketItem, int /*pageId*/, bool activateInfo) {
  if (isRandomUnlocking || !marketItem) return;
  const int gunId = IdOf(marketItem);
  if (gunId < 0) return;
  PlayerMain* player = PlayerCreator::ActivePlayerMain.get();
  PlayerWeaponControl* weapon = player ? player->myWeaponControl.get() : nullptr;
  if (weapon)
    weapon->SetGun(gunId);
  else  // no player standing (a scene without one): the choice is still kept for the next run
    CommonPlayerSettings::SetPlayerGunId(gunId);
  if (activateInfo) {
    if (MarketGunInfo* info = InfoMenu.get()) {
      info->gameObject()->SetActive(true);
      info->Initialize(marketItem);
    }
  } else if (InGameAudioControl* audio = InGameAudioControl::Require(kSelf)) {
    audio->PlayAudio(audio->GunSelect, 0);
  }
  // Runs after the new gun is set, so that the tile equipped before loses its look as well.
  Refresh();
}
