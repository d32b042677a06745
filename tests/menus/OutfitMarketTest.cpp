/*
 * Checks the outfit market's effect on the player: armour comes off while the market is open, a
 * tapped tile is worn at once, and a paid unlock runs a roulette whose prize is worn. The tests
 * press buttons by name through MarketWorld, then compare the stored outfit id and the armour
 * objects of the active player. Stepped time matters for the roulette and the menu change, while
 * dressing and payment are checked straight after the click.
 */
#include <gtest/gtest.h>

#include "MarketWorld.h"
#include "gameflow/CommonPlayerSettings.h"
#include "menus/MarketReveal.h"
#include "player/PlayerCreator.h"
#include "player/PlayerMain.h"
#include "player/PlayerOutfitController.h"

namespace {

bool ArmourShown() {
  const PlayerOutfitController* outfit = PlayerCreator::ActivePlayerMain->myOutfit.get();
  return outfit->objHelmet->activeSelf() && outfit->objBodyArmor->activeSelf();
}

// Not the negation of ArmourShown: with one piece on and the other off, both helpers return false,
// so a half-dressed player fails either check.
bool ArmourHidden() {
  const PlayerOutfitController* outfit = PlayerCreator::ActivePlayerMain->myOutfit.get();
  return !outfit->objHelmet->activeSelf() && !outfit->objBodyArmor->activeSelf();
}

TEST(OutfitMarket, TheArmourComesOffWhileItIsOpenAndBackOnByTheBackButton) {
  MarketWorld w;
  ASSERT_TRUE(ArmourShown());
  w.OpenOutfitMarket();
  EXPECT_TRUE(ArmourHidden());
  // Dressing puts armour on; it stays off while the market is open. The handler dresses a
  // locked tile too (pressed by name; a finger cannot reach it).
  ASSERT_TRUE(w.Click(std::string(MarketPanels::kOutfitItem) + "4"));
  EXPECT_EQ(CommonPlayerSettings::GetPlayerOutfitId(), 4);
  EXPECT_TRUE(ArmourHidden());
  EXPECT_TRUE(MarketWorld::Playing(InGameAudioControl::instance->OutfitWear));
  ASSERT_TRUE(w.Click(MenuPanels::kMarketOutfitBack));
  // Checked before time is stepped: the armour is back with the click itself, not when the menu
  // change ends.
  EXPECT_TRUE(ArmourShown());
  w.t.StepSeconds(1);
  EXPECT_EQ(MenuTransition::instance->VisibleMenu(), MenuTransition::instance->Menu_Main.get());
}

TEST(OutfitMarket, TappingTheWornOutfitPlaysItsSoundAgainAndKeepsTheChoice) {
  MarketWorld w;
  w.OpenOutfitMarket();
  // A fresh store wears outfit 0, so this tap chooses what is already on.
  ASSERT_TRUE(w.Click(std::string(MarketPanels::kOutfitItem) + "0"));
  EXPECT_TRUE(MarketWorld::Playing(InGameAudioControl::instance->OutfitWear));
  EXPECT_EQ(CommonPlayerSettings::GetPlayerOutfitId(), 0);
  EXPECT_TRUE(w.outfitMarket->Outfits[0]->objSelected->activeSelf());
  EXPECT_TRUE(ArmourHidden());
}

TEST(OutfitMarket, PayingWithTwoOrMoreLockedRunsTheRouletteAndThePrizeIsWorn) {
  MarketWorld w(500);
  w.OpenOutfitMarket();
  ASSERT_TRUE(w.Click(MarketPanels::kOutfitUnlock));
  // The price of 400 leaves the store as soon as the button is pressed, before the lights have
  // run.
  EXPECT_EQ(w.StoredGold(), 100);
  ASSERT_TRUE(w.outfitMarket->isRandomUnlocking);
  // The click is delivered even during the roulette. That it has no effect shows later, when the
  // outfit menu is still the visible one.
  EXPECT_TRUE(w.Click(MenuPanels::kMarketOutfitBack));
  w.t.StepSeconds(4.1f);
  EXPECT_TRUE(w.outfitMarket->isRandomUnlocking) << "about 4.2 seconds of lights";
  w.t.StepSeconds(0.2f);
  EXPECT_FALSE(w.outfitMarket->isRandomUnlocking);
  EXPECT_EQ(MenuTransition::instance->VisibleMenu(), MenuTransition::instance->Menu_Outfit.get())
      << "the back button did nothing while the lights ran";
  const int worn = CommonPlayerSettings::GetPlayerOutfitId();
  // Outfit 0 is worn from the start and cannot be the prize, so a win is one of ids 1 to 8.
  EXPECT_GT(worn, 0);
  EXPECT_LT(worn, 9);
  EXPECT_TRUE(w.outfitMarket->Outfits[worn]->isUnlocked());
  EXPECT_TRUE(ArmourHidden()) << "the prize is worn without armour while the market is open";
  // Revealed with no name and no stats (outfits have neither), until a tap on it.
  const MarketReveal& reveal = *w.outfitMarket->objReveal;
  ASSERT_TRUE(reveal.isShowing());
  EXPECT_EQ(reveal.txtHeading->text, "NEW OUTFIT");
  EXPECT_EQ(reveal.txtName->text, "");
  EXPECT_TRUE(w.Click(MarketPanels::kOutfitReveal));
  EXPECT_FALSE(reveal.isShowing());
}

}  // namespace
