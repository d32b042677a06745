#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "player/GunUpgrade.h"

class Button;
class GunItem;
class Image;
class MarketGunItem;
class Text;

// The gun market's info panel: the equipped gun's stats (its current, upgraded values) and the offer
// of its next upgrade, one step at a time, for a share of its page's price (a quarter, a half, the
// whole). The upgrade button reads its price back from the label that shows it. A gun at the top level
// has no next upgrade: the panel says it is fully upgraded and offers nothing.
class MarketGunInfo : public Component {
 public:
  Ref<Text> txtName;
  Ref<Image> imgIcon;
  Ref<GameObject> objIcon;  // where the gun's picture is drawn
  Ref<Text> txtDamage;
  Ref<Text> txtBulletCount;
  Ref<Text> txtReloadSec;
  Ref<Text> txtAccuracy;
  Ref<Text> txtLevel;
  Ref<Text> txtPrice;
  Ref<Button> objUpgradeButton;      // not read
  Ref<GameObject> objUpgradeOffer;   // the button with its price: hidden on a fully upgraded gun
  Ref<GameObject> objFullyUpgraded;  // shown instead of the offer on a fully upgraded gun
  Ref<GameObject> objBulletByOne;
  Ref<GameObject> objDamageByOne;
  Ref<GameObject> objReloadSpeed10Percent;
  Ref<GameObject> objUpgradeButtonFront;  // cover while the gold is short of the upgrade
  Ref<Text> txtUpgradePreview;            // what the next upgrade changes, old → new ("DAMAGE 2 → 3")
  Ref<MarketGunItem> MyGunItem;
  // A stat row's value, and what marks it as changed by the last upgrade: the old value and an arrow
  // ("0.50 →") before the new one, and the highlight around the row.
  struct StatChange {
    Ref<Text> value;
    Ref<Text> was;
    Ref<GameObject> highlight;
  };
  std::vector<StatChange> statChanges;

  // Fills the texts from the tile's gun, then the upgrade offer; no row is marked changed.
  void Initialize(MarketGunItem* gunItem);
  void CustimizeUpgradeButton();
  // Buys the next upgrade; the rows it changed show their old value beside the new one, highlighted,
  // until the panel shows a gun again.
  void OnClick_Upgrade();
  // Hides the info panel.
  void OnClick_Exit();

  // The price of an upgrade for a gun from a page priced `pagePrice`: a quarter for the reload, half
  // for the damage, the whole price for the bullet (cut toward zero).
  static int UpgradePrice(GunUpgrade upgrade, int pagePrice);

 private:
  Ref<GameObject> picture_;
  const GunItem* picturedGun_ = nullptr;
};
