/*
 * Shows the stats of one tile's gun and sells its next upgrade. Initialize is the single way to
 * refill the panel: it writes the stats, clears the change marks and ends with
 * CustimizeUpgradeButton, which works out the offer and writes its price into txtPrice.
 * OnClick_Upgrade takes the price back from that label, so the two have to stay in step. After a
 * purchase it calls Initialize again and then marks the rows whose text differs.
 */
#include "menus/MarketGunInfo.h"

#include <stdexcept>
#include <string>

#include "gameflow/PointController.h"
#include "menus/ItemName.h"
#include "menus/MarketGunItem.h"
#include "menus/MarketGunMenu.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Template.h"
#include "platform/storage/StoreBatch.h"
#include "platform/ui/Image.h"
#include "platform/ui/NumberFormat.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIElement.h"
#include "platform/ui/UIFigure.h"
#include "player/GunItem.h"

namespace {
constexpr std::string_view kSelf = "MarketGunInfo";

void SetText(const Ref<Text>& label, std::string text) {
  if (Text* t = label.get()) t->text = std::move(text);
}

void Show(const Ref<GameObject>& object, bool shown) {
  if (GameObject* o = object.get()) o->SetActive(shown);
}

// Every stat the next level changes, as the panel writes it: "DAMAGE 2 \u2192 3".
std::string Preview(const GunItem& gun, const GunItem::Stats& next) {
  const std::string arrow = " \u2192 ";
  std::string line;
  const auto add = [&](const char* caption, const std::string& now, const std::string& then,
                       const char* unit = "") {
    // Compares the formatted texts, so a reload change too small to show in two decimals is left
    // out of the line.
    if (now == then) return;
    line += (line.empty() ? "" : "   ") + std::string(caption) + " " + now + arrow + then + unit;
  };
  add("DAMAGE", std::to_string(gun.Damage), std::to_string(next.Damage));
  add("BULLETS", std::to_string(gun.BulletCount), std::to_string(next.BulletCount));
  add("RELOAD", FormatFixed(gun.FirePeriod, 2), FormatFixed(next.FirePeriod, 2), " s");
  return line;
}
}  // namespace

void MarketGunInfo::Initialize(MarketGunItem* gunItem) {
  MyGunItem = gunItem;
  GunItem* gun = gunItem ? gunItem->myGunItem : nullptr;
  if (!gun) return;
  SetText(txtName, ItemName::Shown(gun->Name));
  // The picture is made again only for another gun.
  if (GameObject* box = objIcon.get(); box && gun != picturedGun_) {
    // The old picture goes before the new one is built in the same box, and picturedGun_ then
    // remembers whose picture it is.
    if (GameObject* old = picture_.get()) Destroy(old);
    picture_ = nullptr;
    if (gun->prfGun) {
      GameObject* picture = UIFigure::Build(*box, "Picture", gun->prfGun->prototype(), {0, 0},
                                            box->GetComponent<UIElement>()->size);
      picture_ = picture;
      imgIcon = picture->GetComponentInChildren<Image>(true);
    }
    picturedGun_ = gun;
  }
  SetText(txtDamage, std::to_string(gun->Damage));
  SetText(txtBulletCount, std::to_string(gun->BulletCount));
  SetText(txtReloadSec, FormatFixed(gun->FirePeriod, 2));
  // Accuracy is the inverse of the spread angle: an angle of 0.5 shows as 2.0. An angle of 0 would
  // divide by zero, so it shows "MAX".
  SetText(txtAccuracy, gun->DistortionAngle > 0 ? FormatFixed(1.0f / gun->DistortionAngle, 1) : "MAX");
  SetText(txtLevel, "LEVEL " + std::to_string(gun->GetLevel() + 1));
  for (const StatChange& row : statChanges) Show(row.highlight, false);
  // The offer is part of what the panel shows: refreshed with it, so the price read back is this gun's.
  CustimizeUpgradeButton();
}

// For a page price of 250 the reload costs 62 (62.5 cut), the damage 125 and the bullet 250.
int MarketGunInfo::UpgradePrice(GunUpgrade upgrade, int pagePrice) {
  const float p = static_cast<float>(pagePrice);
  switch (upgrade) {
    case GunUpgrade::INCREASE_RELOAD_10_PERCENT:
      return static_cast<int>(p * 0.25f);
    case GunUpgrade::EXTRA_ONE_DAMAGE:
      return static_cast<int>(p * 0.5f);
    case GunUpgrade::EXTRA_ONE_BULLET:
      break;
  }
  return pagePrice;
}

void MarketGunInfo::CustimizeUpgradeButton() {
  MarketGunItem* tile = MyGunItem.get();
  GunItem* gun = tile ? tile->myGunItem : nullptr;
  if (!gun) return;
  // All three upgrade pictures are hidden first, since the last gun shown may have offered a
  // different one.
  Show(objBulletByOne, false);
  Show(objDamageByOne, false);
  Show(objReloadSpeed10Percent, false);
  const int level = gun->GetLevel();
  const bool top = level >= GunItem::MAX_LEVEL;
  Show(objUpgradeOffer, !top);
  Show(objFullyUpgraded, top);
  // Has to return before GunUpgrades is indexed by level below, as the top level has no next step.
  // The emptied price also leaves no earlier amount to be read back.
  if (top) {
    SetText(txtPrice, "");
    Show(objUpgradeButtonFront, false);
    return;
  }
  const MarketGunMenu* market = MarketGunMenu::Require(kSelf);
  const int pagePrice = market ? market->GetPriceOfItem(tile) : 0;
  const GunUpgrade next = gun->GunUpgrades[level];
  const int price = UpgradePrice(next, pagePrice);
  Show(next == GunUpgrade::INCREASE_RELOAD_10_PERCENT ? objReloadSpeed10Percent
       : next == GunUpgrade::EXTRA_ONE_DAMAGE         ? objDamageByOne
                                                      : objBulletByOne,
       true);
  SetText(txtPrice, std::to_string(price));
  SetText(txtUpgradePreview, Preview(*gun, gun->StatsAtLevel(level + 1)));
  const PointController* points = PointController::Require(kSelf);
  // The cover stays on when there is no gold to ask about; gold equal to the price is enough to
  // lift it.
  Show(objUpgradeButtonFront, !points || points->Gold < price);
}

void MarketGunInfo::OnClick_Upgrade() {
  MarketGunItem* tile = MyGunItem.get();
  GunItem* gun = tile ? tile->myGunItem : nullptr;
  // A gun at the top level has no upgrade to sell.
  if (!gun || gun->GetLevel() >= GunItem::MAX_LEVEL) return;
  const Text* label = txtPrice.get();
  int price = 0;
  try {
    // std::stoi throws on a text with no leading number or one out of range, and the click then
    // buys nothing.
    price = label ? std::stoi(label->text) : 0;
  } catch (const std::exception&) {
    return;
  }
  PointController* points = PointController::Require(kSelf);
  if (!points || points->Gold < price) return;
  // The gold and the level are one commit; when it fails the upgrade is not bought.
  const int goldBefore = points->Gold;
  StoreBatch purchase(StoreBatch::eKind::SPEND);
  points->SetGold(goldBefore - price);
  gun->IncreaseLevel();
  if (!purchase.Commit()) points->ShowGold(goldBefore);
  // The shown texts are saved before Initialize rewrites them. A row without a value label still
  // adds an empty entry, so that index i means the same row in both lists.
  std::vector<std::string> before;
  for (const StatChange& row : statChanges) before.push_back(row.value ? row.value->text : "");
  tile->Refresh();
  Initialize(tile);
  // Runs after Initialize because that call hides every highlight. If damage went from 2 to 3, its
  // row differs from the saved "2" and gets the old value with an arrow; rows with the same text
  // stay unmarked.
  for (size_t i = 0; i < statChanges.size(); ++i) {
    const StatChange& row = statChanges[i];
    if (!row.value || row.value->text == before[i]) continue;
    SetText(row.was, before[i] + " \u2192");
    Show(row.highlight, true);
  }
}

void MarketGunInfo::OnClick_Exit() {
  gameObject()->SetActive(false);
}
