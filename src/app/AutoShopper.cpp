/*
 * Works out the next purchase the gold allows and presses one button towards it per turn. The plan
 * is never stored: the two planning methods read it afresh from the markets, so the main panel and
 * the market visits reach the same answer and a visit ends once nothing is left to buy. Only the
 * pause carries over between calls, and the three methods that press buttons share it.
 */
#include "app/AutoShopper.h"

#include <string>

#include "gameflow/CommonPlayerSettings.h"
#include "gameflow/PointController.h"
#include "menus/MarketGunInfo.h"
#include "menus/MarketGunItem.h"
#include "menus/MarketGunMenu.h"
#include "menus/MarketOutfitItem.h"
#include "menus/MarketOutfitMenu.h"
#include "menus/MarketReveal.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"
#include "player/GunItem.h"
#include "scenes/MarketPanels.h"
#include "scenes/MenuPanels.h"

namespace {
constexpr std::string_view kSelf = "AutoShopper";
// The markets and the gold keeper are read directly: the bot also runs where they are not (the loading
// scene) and then simply does not shop.
int Gold() {
  const PointController* points = PointController::Require(kSelf);
  return points ? points->Gold : 0;
}

// What a gun does per second of fire, the bot's measure of the strongest.
float Strength(const GunItem& gun) {
  // A period of zero or less counts as 1, which avoids dividing by zero. Five bullets of 10 damage
  // with a period of 0.5 give 100.
  return static_cast<float>(gun.BulletCount * gun.Damage) / (gun.FirePeriod > 0 ? gun.FirePeriod : 1);
}

template <typename Market>
int FirstPageWithLocked(const Market& market) {
  for (int p = 0; p < static_cast<int>(market.TilePages.size()); ++p)
    if (!market.TilePages[p].isAllItemsUnLocked()) return p;
  // -1 means no page has a locked item, so callers must test for it before using the result as an
  // index.
  return -1;
}

bool AllGunsOwned(const MarketGunMenu& market) {
  return FirstPageWithLocked(market) < 0;
}

bool Shown(const Ref<GameObject>& object) {
  const GameObject* o = object.get();
  return o && o->activeInHierarchy();
}
}  // namespace

// The order of the checks is the priority: unlock a gun, equip the strongest, upgrade it. When the
// gold falls short of a page's price it goes on to the later steps, so gold is not saved up for an
// unlock.
AutoShopper::Plan AutoShopper::NextGunStep() const {
  const MarketGunMenu* market = MarketGunMenu::Require(kSelf);
  // A store that cannot save refuses purchases: the bot plays on, as a player told so would.
  if (!market || market->Guns.empty() || PlayerPrefs::Store().writeFaulted()) return {};
  const int gold = Gold();
  if (const int page = FirstPageWithLocked(*market); page >= 0 && gold >= market->GunPages[page].Price)
    return {Kind::Unlock, page, 0};
  // The strongest owned gun, then its next upgrade.
  int best = -1;
  for (int k = 0; k < static_cast<int>(market->Guns.size()); ++k) {
    const MarketGunItem* tile = market->Guns[k].get();
    if (!tile || !tile->myGunItem || !tile->isUnlocked()) continue;
    // The strict comparison keeps the lower index when two guns are equally strong, so the choice
    // doesn't flip between them.
    if (best < 0 || Strength(*tile->myGunItem) > Strength(*market->Guns[best]->myGunItem)) best = k;
  }
  if (best < 0) return {};
  // Whole division turns a gun's index into its page: with 4 items to a page, gun 9 would be on
  // page 2, counted from 0.
  const int page = best / MarketMenu::kItemsPerPage;
  // Equipping comes before any upgrade, because a tap opens the info panel only for the equipped
  // gun.
  if (CommonPlayerSettings::GetPlayerGunId() != best) return {Kind::Equip, page, best};
  const MarketGunItem* tile = market->Guns[best].get();
  const int level = tile->myGunItem->GetLevel();
  // Must precede the price lookup, which uses the level as an index into the upgrades.
  if (level >= GunItem::MAX_LEVEL) return {};
  const int price =
      MarketGunInfo::UpgradePrice(tile->myGunItem->GunUpgrades[level], market->GetPriceOfItem(tile));
  if (gold >= price) return {Kind::Upgrade, page, best};
  return {};
}

AutoShopper::Plan AutoShopper::NextOutfitStep() const {
  const MarketOutfitMenu* market = MarketOutfitMenu::Require(kSelf);
  const MarketGunMenu* guns = MarketGunMenu::Require(kSelf);
  if (!market || !guns || !AllGunsOwned(*guns) || PlayerPrefs::Store().writeFaulted()) return {};
  if (const int page = FirstPageWithLocked(*market); page >= 0 && Gold() >= market->OutfitPages[page].Price)
    return {Kind::Unlock, page, 0};
  return {};
}

// Each call uses up one frame of the pause: after a press sets it to 10, ten calls return true and
// the eleventh may act.
bool AutoShopper::Waiting() {
  if (pause_ <= 0) return false;
  --pause_;
  return true;
}

// Moves one page per call, so going from page 0 to page 2 takes two turns with a pause between.
// The key goes down and up at once, leaving nothing held.
bool AutoShopper::TurnTo(UISystem& ui, int shownPage, int page) {
  if (shownPage == page) return false;
  const char* key = page > shownPage ? "Right" : "Left";
  ui.Key(key, true);
  ui.Key(key, false);
  return true;
}

bool AutoShopper::CloseReveal(UISystem& ui, const MarketMenu& market, const char* closeName) {
  const MarketReveal* reveal = market.objReveal.get();
  if (!reveal || !reveal->isShowing()) return false;
  ui.Click(closeName);
  return true;
}

bool AutoShopper::WantsToShop() const {
  return NextGunStep().kind != Kind::None || NextOutfitStep().kind != Kind::None;
}

bool AutoShopper::OnMainPanel(UISystem& ui) {
  // Returning true during the pause keeps the caller from starting a run while a market is still
  // opening.
  if (Waiting()) return true;
  if (NextGunStep().kind != Kind::None) {
    ui.Click(MenuPanels::kMarketGun);
  } else if (NextOutfitStep().kind != Kind::None) {
    ui.Click(MenuPanels::kMarketOutfit);
  } else {
    return false;
  }
  pause_ = kPauseFrames;
  return true;
}

void AutoShopper::InGunMarket(UISystem& ui) {
  MarketGunMenu* market = MarketGunMenu::Require(kSelf);
  // The pause is tested last, so it doesn't count down while the roulette runs.
  if (!market || market->isRandomUnlocking || Waiting()) return;
  // Set before the choice of button, so every path below is followed by a pause.
  pause_ = kPauseFrames;
  if (CloseReveal(ui, *market, MarketPanels::kGunReveal)) return;
  const Plan plan = NextGunStep();
  if (const MarketGunInfo* info = market->InfoMenu.get(); info && info->gameObject()->activeInHierarchy()) {
    const MarketGunItem* tile = info->MyGunItem.get();
    if (plan.kind == Kind::Upgrade && !Shown(info->objUpgradeButtonFront) && tile && tile->myGunItem) {
      // Levels count from 0 but are logged from 1, hence the 2: an upgrade from level 0 is logged
      // as level 2.
      Log::Info("autoplay: upgrades " + tile->myGunItem->Name + " to level " +
                std::to_string(tile->myGunItem->GetLevel() + 2) + " for " +
                (info->txtPrice ? info->txtPrice->text : std::string("?")) + " gold");
      ui.Click(MarketPanels::kInfoUpgrade);
    } else {
      ui.Click(MarketPanels::kInfoExit);
    }
    return;
  }
  if (plan.kind == Kind::None) {
    ui.Click(MenuPanels::kMarketGunBack);
    return;
  }
  // The page must be showing before its unlock button or a gun on it is pressed.
  if (TurnTo(ui, market->SelectedPage, plan.page)) return;
  if (plan.kind == Kind::Unlock) {
    Log::Info("autoplay: unlocks a random gun of page " + std::to_string(plan.page + 1) + " for " +
              std::to_string(market->GunPages[plan.page].Price) + " gold");
    ui.Click(MarketPanels::kGunUnlock);
    return;
  }
  // Equip: a tap on the gun; upgrade: a tap on the equipped gun opens its info panel.
  if (plan.kind == Kind::Equip)
    if (const MarketGunItem* tile = market->Guns[plan.item].get(); tile && tile->myGunItem)
      Log::Info("autoplay: equips " + tile->myGunItem->Name);
  ui.Click(MarketPanels::kGunItem + std::to_string(plan.item));
}

// Follows the same turn as the gun market, but unlocking is the only purchase here, so there is no
// info panel to handle.
void AutoShopper::InOutfitMarket(UISystem& ui) {
  MarketOutfitMenu* market = MarketOutfitMenu::Require(kSelf);
  if (!market || market->isRandomUnlocking || Waiting()) return;
  pause_ = kPauseFrames;
  if (CloseReveal(ui, *market, MarketPanels::kOutfitReveal)) return;
  const Plan plan = NextOutfitStep();
  if (plan.kind == Kind::None) {
    ui.Click(MenuPanels::kMarketOutfitBack);
    return;
  }
  if (TurnTo(ui, market->SelectedPage, plan.page)) return;
  Log::Info("autoplay: unlocks a random outfit of page " + std::to_string(plan.page + 1) + " for " +
            std::to_string(market->OutfitPages[plan.page].Price) + " gold");
  ui.Click(MarketPanels::kOutfitUnlock);
}
