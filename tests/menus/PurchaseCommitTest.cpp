#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "gameflow/PointController.h"
#include "menus/MarketGunInfo.h"
#include "menus/MarketGunMenu.h"
#include "menus/MenuTransition.h"
#include "platform/core/Log.h"
#include "platform/services/ModalDialog.h"
#include "platform/storage/PreferencesStore.h"
#include "player/CommonGun.h"
#include "scenes/MarketPanels.h"
#include "scenes/MenuPanels.h"
#include "services/AdvertisingManager.h"
#include "services/NativeDialogs.h"
#include "support/FailingDisk.h"
#include "support/LaunchedGame.h"
#include "support/LogExpectations.h"

namespace {

// Page 0 holds Pistol, Revolver, Uzi, Sawed-off, Carbine, Magnum, SMG, Shotgun, Rifle at 300 gold.
const char* const kAllButUziAndRifle[] = {"Revolver", "Sawed-off", "Carbine", "Magnum", "SMG", "Shotgun"};

std::unique_ptr<LaunchedGame> Game(const GameDataDir& dir, int gold, bool ownMostOfPageZero) {
  return std::make_unique<LaunchedGame>(dir, [&] {
    PlayerPrefs::SetInt(PointController::PREF_GOLD, gold);
    if (ownMostOfPageZero)
      for (const char* name : kAllButUziAndRifle)
        PlayerPrefs::SetInt(std::string("GUN_") + name + "IS_UNLOCKED", 1);
  });
}

void OpenGunMarket(LaunchedGame& g) {
  ASSERT_TRUE(g.ui().Click(MenuPanels::kMarketGun));
  g.t.StepSeconds(0.6f);
}

bool Owns(const char* gun) {
  return PlayerPrefs::GetInt(std::string("GUN_") + gun + "IS_UNLOCKED", 0) == 1;
}

int LinesWith(const std::string& part) {
  int n = 0;
  for (const std::string& line : Log::History()) n += line.find(part) != std::string::npos;
  return n;
}

// What the file holds, read by a connection of its own (what a next start would find).
int InFile(const GameDataDir& dir, const std::string& key, int defaultValue) {
  return PreferencesStore::Open(dir.path())->GetInt(key, defaultValue);
}

TEST(PurchaseCommit, TheRoulettesPriceAndPrizeAreStoredTogetherWhenTheGoldIsPaid) {
  GameDataDir dir("roulette_commit");
  int prize = -1;
  {
    auto g = Game(dir, 800, true);
    OpenGunMarket(*g);
    ASSERT_TRUE(g->ui().Click(MarketPanels::kGunUnlock));
    MarketGunMenu& market = *MarketGunMenu::instance;
    ASSERT_TRUE(market.isRandomUnlocking);
    // In the file at once: the gold and exactly one of the two locked guns.
    EXPECT_EQ(InFile(dir, "PREF_GOLD", -1), 500);
    const bool uzi = InFile(dir, "GUN_UziIS_UNLOCKED", 0) == 1;
    const bool rifle = InFile(dir, "GUN_RifleIS_UNLOCKED", 0) == 1;
    ASSERT_NE(uzi, rifle);
    prize = uzi ? 2 : 8;
    // The roulette still lights both, and lands on the prize.
    int last = -1;
    bool sawOther = false;
    while (market.isRandomUnlocking && g->t.StepUntil([] { return true; })) {
      for (int k : {2, 8})
        if (market.Guns[size_t(k)]->objSelected->activeSelf()) last = k;
      sawOther = sawOther || (last >= 0 && last != prize);
      g->t.StepFrames(1);
    }
    EXPECT_TRUE(sawOther);
    EXPECT_EQ(last, prize);
  }
  // A game that ends while the roulette runs (here: 1 s into it) has the prize it paid for.
  GameDataDir cut("roulette_cut");
  {
    auto g = Game(cut, 800, true);
    OpenGunMarket(*g);
    ASSERT_TRUE(g->ui().Click(MarketPanels::kGunUnlock));
    g->t.StepSeconds(1);
    ASSERT_TRUE(MarketGunMenu::instance->isRandomUnlocking);
  }
  auto again = std::make_unique<LaunchedGame>(cut);
  EXPECT_EQ(PointController::instance->Gold, 500);
  EXPECT_NE(Owns("Uzi"), Owns("Rifle"));
}

TEST(PurchaseCommit, AStoreThatCannotWriteRefusesPurchasesTellsOnceAndSavesWhatWasEarnedWhenThereIsRoom) {
  ExpectLogErrorStartingWith("Preferences store ");
  GameDataDir dir("full_disk");
  auto g = Game(dir, 800, true);
  OpenGunMarket(*g);
  MarketGunMenu& market = *MarketGunMenu::instance;
  ModalDialog& dialog = *NativeDialogs::instance->dialog();
  Log::ClearHistory();
  {
    FailingDisk disk;
    // Three presses of the unlock: each refused, the gold and the guns as they were, on screen too.
    for (int press = 0; press < 3; ++press) {
      g->ui().Click(MarketPanels::kGunUnlock);
      g->t.StepFrames(2);
      EXPECT_FALSE(market.isRandomUnlocking) << press;
      EXPECT_EQ(PointController::instance->Gold, 800) << press;
      EXPECT_EQ(market.txtGold->text, "800") << press;
      EXPECT_FALSE(Owns("Uzi") || Owns("Rifle")) << press;
      EXPECT_TRUE(market.Guns[2]->objUnbuyed->activeSelf()) << press;
      if (dialog.isShown()) dialog.OnClick_Button();
    }
    // The upgrade of the pistol likewise.
    ASSERT_TRUE(g->ui().Click(std::string(MarketPanels::kGunItem) + "0"));
    ASSERT_TRUE(g->ui().Click(MarketPanels::kInfoUpgrade));
    EXPECT_EQ(PointController::instance->Gold, 800);
    EXPECT_EQ(market.InfoMenu->txtLevel->text, "LEVEL 1");
    EXPECT_EQ(CommonGun::instance->Guns[0].GetLevel(), 0);
    MarketGunInfo& info = *market.InfoMenu;
    info.OnClick_Exit();
    // An earning meanwhile (a watched video's reward) is kept in memory.
    PointController::instance->AddRewardGold(25);
    EXPECT_EQ(PointController::instance->Gold, 825);
    EXPECT_EQ(LinesWith(": cannot save ("), 1) << "one line for the whole episode";
    EXPECT_EQ(NativeDialogs::instance->dialog()->waiting(), 0);
  }
  EXPECT_FALSE(dialog.isShown()) << "told once";
  // Room again: the next purchase commits, with the reward held since.
  ASSERT_TRUE(g->ui().Click(MarketPanels::kGunUnlock));
  EXPECT_TRUE(market.isRandomUnlocking);
  EXPECT_EQ(LinesWith(": saving again"), 1);
  EXPECT_EQ(InFile(dir, "PREF_GOLD", -1), 825 - 300);
  EXPECT_NE(InFile(dir, "GUN_UziIS_UNLOCKED", 0), InFile(dir, "GUN_RifleIS_UNLOCKED", 0));
}

TEST(PurchaseCommit, TheFaultDialogNamesTheFolderOfTheStore) {
  ExpectLogErrorStartingWith("Preferences store ");
  GameDataDir dir("fault_dialog");
  auto g = Game(dir, 800, true);
  OpenGunMarket(*g);
  FailingDisk disk;
  g->ui().Click(MarketPanels::kGunUnlock);
  g->t.StepFrames(1);
  const ModalDialog& dialog = *NativeDialogs::instance->dialog();
  ASSERT_TRUE(dialog.isShown());
  EXPECT_EQ(dialog.title(), "CANNOT SAVE");
  std::string message = dialog.message();
  std::erase(message, '\n');
  std::string folder = dir.path();
  EXPECT_NE(message.find(folder.substr(folder.size() - 12)), std::string::npos) << message;
}

}  // namespace
