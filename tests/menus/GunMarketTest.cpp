#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "MarketWorld.h"
#include "gameflow/CommonPlayerSettings.h"
#include "menus/CustomScrollView.h"
#include "menus/MarketGunInfo.h"
#include "menus/MarketReveal.h"
#include "platform/ui/Image.h"
#include "player/PlayerCreator.h"
#include "player/PlayerMain.h"
#include "player/PlayerWeaponControl.h"

namespace {

using json = nlohmann::json;

int Equipped() {
  return CommonPlayerSettings::GetPlayerGunId();
}

TEST(GunMarket, PayingOnAPageWithOneLockedGunUnlocksAndEquipsItAtOnce) {
  MarketWorld w(400, {"Revolver", "Uzi", "Sawed-off", "Carbine", "Magnum", "SMG", "Rifle"});
  w.OpenGunMarket();
  ASSERT_TRUE(w.Click(MarketPanels::kGunUnlock));
  EXPECT_FALSE(w.gunMarket->isRandomUnlocking) << "no roulette for a single locked gun";
  EXPECT_TRUE(w.Owns("Shotgun"));
  EXPECT_EQ(Equipped(), 7);
  EXPECT_EQ(PlayerCreator::ActivePlayerMain->myWeaponControl->GunId, 7) << "in the player's hand";
  EXPECT_EQ(w.StoredGold(), 100);
  EXPECT_TRUE(MarketWorld::Playing(InGameAudioControl::instance->GunSelect));
  EXPECT_FALSE(w.gunMarket->objUnlockButton->activeSelf()) << "the page is all owned";
  // The prize is revealed over the market, growing into view, with its name and stats; the reveal takes
  // the keys until Enter (or a tap) closes it.
  const MarketReveal* reveal = w.gunMarket->objReveal.get();
  ASSERT_TRUE(reveal && reveal->isShowing());
  EXPECT_EQ(reveal->txtHeading->text, "NEW GUN");
  EXPECT_EQ(reveal->txtName->text, "Shotgun");
  EXPECT_TRUE(reveal->objStats->activeSelf());
  EXPECT_LT(reveal->growth(), 0.5f);
  w.t.StepSeconds(MarketReveal::kGrowSeconds);
  EXPECT_NEAR(reveal->growth(), 1, 1e-4) << "grown";
  w.Tap("Right");
  EXPECT_EQ(w.gunMarket->txtUnlockPrice->text, "300") << "no page flip under the reveal";
  w.Tap("Return");
  EXPECT_FALSE(reveal->isShowing());
  // The next page still has guns to sell, at its own price.
  w.Tap("Right");
  EXPECT_TRUE(w.gunMarket->objUnlockButton->activeSelf());
  EXPECT_EQ(w.gunMarket->txtUnlockPrice->text, "1200");
}

TEST(GunMarket, ThePrizeGrowsIntoViewUnlessMotionIsReduced) {
  for (const int reduced : {0, 1}) {
    MarketWorld w(400, {"Revolver", "Uzi", "Sawed-off", "Carbine", "Magnum", "SMG", "Rifle"});
    PlayerPrefs::SetInt("PREF_REDUCED_MOTION", reduced);
    w.OpenGunMarket();
    ASSERT_TRUE(w.Click(MarketPanels::kGunUnlock));
    const MarketReveal& reveal = *w.gunMarket->objReveal;
    ASSERT_TRUE(reveal.isShowing());
    const Vector3 scale = reveal.objGrow->transform().localScale;
    if (reduced)
      EXPECT_FLOAT_EQ(scale.x, 1) << "at full size at once";
    else
      EXPECT_LT(scale.x, 0.5f) << "small, then growing";
  }
}

TEST(GunMarket, TheRouletteLightsNineTilesAlternatingBetweenTwoLockedGunsForAboutFourSeconds) {
  // Page 0 (Pistol, Revolver, Uzi, Sawed-off, Carbine, Magnum, SMG, Shotgun, Rifle): all owned but two.
  MarketWorld w(800, {"Revolver", "Sawed-off", "Carbine", "Magnum", "SMG", "Shotgun"});
  w.OpenGunMarket();
  w.Tap("Return");  // Enter: the unlock button
  ASSERT_TRUE(w.gunMarket->isRandomUnlocking);
  EXPECT_EQ(w.StoredGold(), 500);
  EXPECT_FALSE(w.gunMarket->objBottom->activeSelf());
  EXPECT_FALSE(w.gunMarket->PagesScrollRect->enabled()) << "no dragging meanwhile";
  EXPECT_FALSE(w.LockedLook(2)) << "the locked look is off while the lights run";

  // Back (button, key) and the unlock itself do nothing while it runs; the gold is not taken again.
  EXPECT_FALSE(w.Click(MarketPanels::kGunUnlock)) << "hidden with the bottom bar";
  w.gunMarket->OnClick_Unlock();
  w.gunMarket->OnClick_Back();
  w.Tap("Escape");
  EXPECT_EQ(w.StoredGold(), 500);

  std::vector<int> lights;
  std::vector<int> litAt;  // frame of each light
  int lit = -1;
  const int started = 4;  // frames since the press: the two of Tap, the two of this Tap("Escape")
  int frames = started;
  while (w.gunMarket->isRandomUnlocking && frames < 600) {
    int now = -1;
    for (int k = 0; k < 9; ++k)
      if (w.Lit(k)) now = k;
    if (now >= 0 && now != lit) {
      lights.push_back(now);
      litAt.push_back(frames);
    }
    lit = now;
    w.t.StepFrames(1);
    ++frames;
  }
  EXPECT_EQ(MenuTransition::instance->VisibleMenu(), MenuTransition::instance->Menu_Market.get());
  EXPECT_NEAR(frames / 60.0f, 4.2f, 0.1f);
  ASSERT_EQ(lights.size(), 9u);
  // The pause after each light: 0.5 s after the first four, 0.4 s after the next three, then 0.25 s.
  // (The first light came inside the press, before the frames watched here.)
  const float pauses[] = {0.5f, 0.5f, 0.5f, 0.5f, 0.4f, 0.4f, 0.4f, 0.25f};
  for (size_t i = 2; i < litAt.size(); ++i)
    EXPECT_NEAR((litAt[i] - litAt[i - 1]) / 60.0f, pauses[i - 1], 1.5f / 60) << "after light " << i;
  for (size_t i = 0; i < lights.size(); ++i) {
    EXPECT_TRUE(lights[i] == 2 || lights[i] == 8) << i;
    if (i > 0) {
      EXPECT_NE(lights[i], lights[i - 1]) << "never the same tile twice in a row";
    }
  }
  const int prize = lights.back();
  EXPECT_TRUE(w.Owns(prize == 2 ? "Uzi" : "Rifle"));
  EXPECT_FALSE(w.Owns(prize == 2 ? "Rifle" : "Uzi"));
  EXPECT_EQ(Equipped(), prize);
  EXPECT_TRUE(w.gunMarket->objBottom->activeSelf());
  EXPECT_TRUE(w.gunMarket->PagesScrollRect->enabled());
  EXPECT_TRUE(w.gunMarket->objUnlockButton->activeSelf()) << "one gun of the page is still locked";
  EXPECT_TRUE(w.LockedLook(prize == 2 ? 8 : 2));
  EXPECT_EQ(w.StoredGold(), 500);
  // The reveal names the prize, then goes by itself.
  const MarketReveal& reveal = *w.gunMarket->objReveal;
  ASSERT_TRUE(reveal.isShowing());
  EXPECT_EQ(reveal.txtName->text, prize == 2 ? "Uzi" : "Rifle");
  w.t.StepSeconds(MarketReveal::kSeconds + 0.05f);
  EXPECT_FALSE(reveal.isShowing());
}

TEST(GunMarket, AnUnlockPressedInTheMiddleOfADragKeepsThePageItWasPaidFor) {
  // Gold for one gun of the first page; the pistol is owned, the other eight are not.
  MarketWorld w(300);
  w.OpenGunMarket();
  MarketGunMenu& market = *w.gunMarket;
  // A drag toward the second page, held while Enter presses the unlock: the roulette stops the drag.
  const float y = -92;
  w.ui().PointerDownCanvas(1, {0, y});
  w.t.StepFrames(1);
  for (int i = 1; i <= 8; ++i) {
    w.ui().PointerMoveCanvas(1, {-20.0f * static_cast<float>(i), y});
    w.t.StepFrames(1);
  }
  w.Tap("Return");
  ASSERT_TRUE(market.isRandomUnlocking);
  EXPECT_EQ(w.StoredGold(), 0);
  EXPECT_EQ(market.SelectedPage, 0) << "the roulette runs on the page paid for";
  w.ui().PointerUpCanvas(1, {-160, y});
  std::set<int> lit;
  for (int frames = 0; market.isRandomUnlocking && frames < 600; ++frames) {
    for (int k = 0; k < 18; ++k)
      if (w.Lit(k)) lit.insert(k);
    w.t.StepFrames(1);
  }
  ASSERT_FALSE(market.isRandomUnlocking);
  EXPECT_EQ(market.SelectedPage, 0);
  for (int k : lit) EXPECT_TRUE(k >= 1 && k <= 8) << "lit tile " << k << ": only the page's locked guns";
  const int prize = Equipped();
  EXPECT_TRUE(prize >= 1 && prize <= 8) << "prize " << prize;
  EXPECT_EQ(w.Owns(w.gunMarket->Guns[prize]->myGunItem->Name), true);
  w.t.StepSeconds(1.5f);
  EXPECT_NEAR(market.scrollPosition(), 0, 0.01f) << "the view rests on the page of the roulette";
}

TEST(GunMarket, ShortGoldDoesNothingAndTheCoverShowsIt) {
  MarketWorld w(299);
  w.OpenGunMarket();
  EXPECT_TRUE(w.gunMarket->objUnlockButtonNotEnoughGold->activeSelf());
  EXPECT_TRUE(w.Click(MarketPanels::kGunUnlock));
  EXPECT_FALSE(w.gunMarket->isRandomUnlocking);
  EXPECT_EQ(w.StoredGold(), 299);
  for (const char* gun : {"Revolver", "Uzi", "Rifle"}) EXPECT_FALSE(w.Owns(gun));
}

TEST(GunMarket, ATapEquipsEvenALockedGunAndATapOnTheEquippedGunOpensItsInfo) {
  MarketWorld w(1000, {"Magnum"});
  w.OpenGunMarket();
  // The locked rifle, pressed by name: the handler equips whatever tile it is given (a finger cannot
  // reach a locked tile: AFingerOnALockedTileDoesNotTakeIt...).
  ASSERT_TRUE(w.Click(std::string(MarketPanels::kGunItem) + "8"));
  EXPECT_EQ(Equipped(), 8);
  EXPECT_EQ(PlayerCreator::ActivePlayerMain->myWeaponControl->GunId, 8);
  EXPECT_FALSE(w.Owns("Rifle")) << "equipping is not buying";
  EXPECT_TRUE(w.LockedLook(8));
  w.t.StepSeconds(1);

  ASSERT_TRUE(w.Click(std::string(MarketPanels::kGunItem) + "5"));  // Magnum: reload 1.0, spread 2
  EXPECT_EQ(Equipped(), 5);
  EXPECT_TRUE(w.Lit(5));
  EXPECT_TRUE(MarketWorld::Playing(InGameAudioControl::instance->GunSelect));
  EXPECT_FALSE(w.Shown(MarketPanels::kInfoPanel));
  w.t.StepSeconds(1);  // the select sound is over

  ASSERT_TRUE(w.Click(std::string(MarketPanels::kGunItem) + "5"));
  ASSERT_TRUE(w.Shown(MarketPanels::kInfoPanel));
  EXPECT_FALSE(MarketWorld::Playing(InGameAudioControl::instance->GunSelect));
  const MarketGunInfo& info = *w.gunMarket->InfoMenu;
  EXPECT_EQ(info.txtName->text, "Magnum");
  EXPECT_EQ(info.txtDamage->text, "3");
  EXPECT_EQ(info.txtBulletCount->text, "1");
  EXPECT_EQ(info.txtReloadSec->text, "1.00");
  EXPECT_EQ(info.txtAccuracy->text, "0.5");
  EXPECT_EQ(info.txtLevel->text, "LEVEL 1");
  EXPECT_EQ(info.txtPrice->text, "75") << "a quarter of 300";
  EXPECT_TRUE(info.objReloadSpeed10Percent->activeSelf());
  EXPECT_FALSE(info.objUpgradeButtonFront->activeSelf());
  // Esc closes the info panel, not the market.
  w.Tap("Escape");
  EXPECT_FALSE(w.Shown(MarketPanels::kInfoPanel));
  EXPECT_EQ(MenuTransition::instance->VisibleMenu(), MenuTransition::instance->Menu_Market.get());
}

TEST(GunMarket, TilesWriteGunNamesInTitleCaseWhateverTheAuthoredCase) {
  MarketWorld w(1000, {});
  w.OpenGunMarket();
  const struct {
    int id;
    const char* shown;  // authored: "Sawed-off", "SMG", "Assault rifle", "Golden gun"
  } cases[] = {{3, "Sawed-Off"}, {6, "SMG"}, {10, "Assault Rifle"}, {17, "Golden Gun"}};
  for (const auto& c : cases)
    EXPECT_EQ(w.TextOf(std::string(MarketPanels::kGunItem) + std::to_string(c.id), "txtName"), c.shown);
}

TEST(GunMarket, TilesBarTheirGunsStatsAgainstTheBestOfTheCatalogueAsAuthored) {
  // The shipped catalogue's best: damage 6 (sniper), bullets 7 (minigun), reload 0.45 s (rifle).
  // A second catalogue doubles the sniper's damage: every damage bar halves.
  json guns = json::parse(GameSceneWorld::ShippedFile("guns.json"));
  guns["Guns"][11]["Damage"] = 12;
  const struct {
    int id;
    float damage, bullets, reload;
  } cases[] = {
      {0, 1 / 6.0f, 1 / 7.0f, 0.45f / 0.5f},  // pistol
      {8, 2 / 6.0f, 1 / 7.0f, 1},             // rifle
      {11, 1, 1 / 7.0f, 0.45f / 1.5f},        // sniper
      {12, 1 / 6.0f, 1, 0.45f / 1.2f},        // minigun
  };
  for (const bool doubled : {false, true}) {
    std::map<std::string, std::string> replaced;
    if (doubled) replaced["guns.json"] = guns.dump();
    MarketWorld w(0, {}, replaced);
    for (const auto& c : cases) {
      const GunStatBars& bars = w.gunMarket->Guns[static_cast<size_t>(c.id)]->statBars;
      const float damage = c.id == 11 || !doubled ? c.damage : c.damage / 2;
      EXPECT_NEAR(bars.bars[GunStatBars::DAMAGE]->fillAmount(), damage, 1e-5) << c.id << " " << doubled;
      EXPECT_NEAR(bars.bars[GunStatBars::BULLETS]->fillAmount(), c.bullets, 1e-5) << c.id;
      EXPECT_NEAR(bars.bars[GunStatBars::RELOAD]->fillAmount(), c.reload, 1e-5) << c.id;
    }
  }
}

TEST(GunMarket, AFingerOnALockedTileDoesNotTakeItButStillDragsThePages) {
  MarketWorld w(0, {"Magnum"});
  w.OpenGunMarket();
  // Canvas centres of tiles on the first page (the page view's centre is at y -92).
  const Vector2 rifle{224, -92 - 186}, magnum{224, -92};
  const auto tap = [&](Vector2 at) {
    w.ui().PointerDownCanvas(1, at);
    w.t.StepFrames(1);
    w.ui().PointerUpCanvas(1, at);
    w.t.StepFrames(1);
  };
  tap(rifle);
  EXPECT_EQ(Equipped(), 0) << "a locked gun is bought, not taken";
  EXPECT_EQ(PlayerCreator::ActivePlayerMain->myWeaponControl->GunId, 0);
  tap(magnum);
  EXPECT_EQ(Equipped(), 5) << "an owned gun is equipped by a tap";
  // A drag that starts on a locked tile flips the page.
  w.ui().PointerDownCanvas(1, rifle);
  w.t.StepFrames(1);
  for (int i = 1; i <= 8; ++i) {
    w.ui().PointerMoveCanvas(1, rifle - Vector2(40.0f * static_cast<float>(i), 0));
    w.t.StepFrames(1);
  }
  w.ui().PointerUpCanvas(1, rifle - Vector2(320, 0));
  w.t.StepFrames(1);
  EXPECT_EQ(w.gunMarket->SelectedPage, 1);
  EXPECT_EQ(Equipped(), 5);

  // The outfit market's locked tiles likewise.
  ASSERT_TRUE(w.Click(MenuPanels::kMarketGunBack));
  w.t.StepSeconds(1);
  w.OpenOutfitMarket();
  tap({0, -92});  // outfit 4, locked
  EXPECT_EQ(CommonPlayerSettings::GetPlayerOutfitId(), 0);
  EXPECT_FALSE(MarketWorld::Playing(InGameAudioControl::instance->OutfitWear));
}

TEST(GunMarket, UpgradesCostAQuarterHalfAndAllOfThePagePriceAndAFullyUpgradedGunOffersNone) {
  json guns = json::parse(GameSceneWorld::ShippedFile("guns.json"));
  guns["Pages"][0]["Price"] = 1000;
  MarketWorld w(2000, {}, {{"guns.json", guns.dump()}});
  w.OpenGunMarket();
  ASSERT_TRUE(w.Click(std::string(MarketPanels::kGunItem) + "0")) << "the equipped pistol: its info";
  const MarketGunInfo& info = *w.gunMarket->InfoMenu;
  // The rows of the panel, top to bottom: damage, bullets, reload, accuracy.
  ASSERT_EQ(info.statChanges.size(), 4u);
  const auto highlighted = [&] {
    std::vector<std::string> rows;
    for (const MarketGunInfo::StatChange& row : info.statChanges)
      rows.push_back(row.highlight->activeSelf() ? row.was->text + " " + row.value->text : "-");
    return rows;
  };
  const std::vector<std::string> none{"-", "-", "-", "-"};
  EXPECT_EQ(highlighted(), none);
  const GunStatBars& bars = w.gunMarket->Guns[0]->statBars;
  EXPECT_NEAR(bars.bars[GunStatBars::RELOAD]->fillAmount(), 0.45f / 0.5f, 1e-5)
      << "the rifle reloads fastest";
  struct Step {
    int price;  // of the upgrade offered before the press
    const Ref<GameObject> MarketGunInfo::*label;
    int goldAfter;
    const char* levelAfter;
    const char* preview;               // what the offer says it will change, before the press
    std::vector<std::string> changed;  // what the rows show highlighted after the press
  } steps[] = {
      {250,
       &MarketGunInfo::objReloadSpeed10Percent,
       1750,
       "LEVEL 2",
       "RELOAD 0.50 \u2192 0.45 s",
       {"-", "-", "0.50 \u2192 0.45", "-"}},
      {500,
       &MarketGunInfo::objDamageByOne,
       1250,
       "LEVEL 3",
       "DAMAGE 1 \u2192 2",
       {"1 \u2192 2", "-", "-", "-"}},
      {1000,
       &MarketGunInfo::objBulletByOne,
       250,
       "LEVEL 4",
       "BULLETS 1 \u2192 2",
       {"-", "1 \u2192 2", "-", "-"}},
  };
  for (const Step& s : steps) {
    EXPECT_EQ(info.txtPrice->text, std::to_string(s.price));
    EXPECT_EQ(info.txtUpgradePreview->text, s.preview);
    EXPECT_TRUE((info.*s.label)->activeSelf()) << s.price;
    ASSERT_TRUE(w.Click(MarketPanels::kInfoUpgrade));
    EXPECT_EQ(w.StoredGold(), s.goldAfter);
    EXPECT_EQ(info.txtLevel->text, s.levelAfter);
    EXPECT_EQ(w.gunMarket->Guns[0]->txtLevel->text, s.levelAfter) << "the tile too";
    EXPECT_EQ(highlighted(), s.changed) << s.levelAfter;
  }
  EXPECT_FLOAT_EQ(bars.bars[GunStatBars::RELOAD]->fillAmount(), 1) << "as fast as the rifle now";
  // Shown again, the panel marks nothing.
  ASSERT_TRUE(w.Click(MarketPanels::kInfoExit));
  ASSERT_TRUE(w.Click(std::string(MarketPanels::kGunItem) + "0"));
  EXPECT_EQ(highlighted(), none);
  EXPECT_EQ(info.txtDamage->text, "2");
  EXPECT_EQ(info.txtBulletCount->text, "2");
  EXPECT_EQ(info.txtReloadSec->text, "0.45");
  // At the top level: no offer, no price that takes gold for nothing.
  EXPECT_TRUE(info.objFullyUpgraded->activeSelf());
  EXPECT_FALSE(info.objUpgradeOffer->activeSelf());
  EXPECT_FALSE(w.Click(MarketPanels::kInfoUpgrade));
  w.gunMarket->InfoMenu->OnClick_Upgrade();
  EXPECT_EQ(w.StoredGold(), 250);
}

TEST(GunMarket, TheUpgradeCoverShowsWhileTheGoldIsShortAndTheUpgradeThenDoesNothing) {
  MarketWorld w(70);
  w.OpenGunMarket();
  ASSERT_TRUE(w.Click(std::string(MarketPanels::kGunItem) + "0"));
  const MarketGunInfo& info = *w.gunMarket->InfoMenu;
  EXPECT_EQ(info.txtPrice->text, "75");
  EXPECT_TRUE(info.objUpgradeButtonFront->activeSelf());
  EXPECT_TRUE(w.Click(MarketPanels::kInfoUpgrade));
  EXPECT_EQ(w.StoredGold(), 70);
  EXPECT_EQ(info.txtLevel->text, "LEVEL 1");
}

}  // namespace
