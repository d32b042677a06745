/*
 * Exercises PreferencesStore while FailingDisk makes its writes fail, comparing what the open
 * store reads with what a second store opened on the same directory finds in the file. A batch
 * that cannot commit is rolled back, whereas single writes are held in memory and saved by a later
 * successful commit. The fault callback fires on changes between failing and working, not per
 * write.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "StorageTestSupport.h"
#include "platform/storage/PreferencesStore.h"
#include "support/FailingDisk.h"
#include "support/LogExpectations.h"

namespace {

class StoreOnAFailingDisk : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetQuiet(true);
    Log::ClearHistory();
    store_ = PreferencesStore::Open(dir_.path());
    store_->SetOnWriteFault([this](bool faulted) { episodes_.push_back(faulted); });
    // Written while the disk still works, so 800 is the saved baseline for both tests.
    store_->SetInt("PREF_GOLD", 800);
  }
  // What a next start would read.
  int InFile(const std::string& key) const { return PreferencesStore::Open(dir_.path())->GetInt(key, -1); }

  // Declared before store_, so it is destroyed after the store that has its files open there.
  TempDir dir_;
  std::unique_ptr<PreferencesStore> store_;
  std::vector<bool> episodes_;
};

TEST_F(StoreOnAFailingDisk, ABatchIsOneCommitAndADroppedOneLeavesNothingBehind) {
  ExpectLogErrorStartingWith("Preferences store ");
  {
    FailingDisk disk;
    store_->BeginBatch();
    store_->SetInt("PREF_GOLD", 450);
    store_->SetInt("GUN_UziIS_UNLOCKED", 1);
    EXPECT_EQ(store_->GetInt("PREF_GOLD", 0), 450) << "the open batch reads as written";
    // The commit fails, so both writes are undone together: gold reads 800 again and the unlock
    // key is absent.
    EXPECT_FALSE(store_->EndBatch(false));
    EXPECT_EQ(store_->GetInt("PREF_GOLD", 0), 800);
    EXPECT_EQ(store_->GetInt("GUN_UziIS_UNLOCKED", 0), 0);
    EXPECT_TRUE(store_->writeFaulted());
  }
  EXPECT_EQ(InFile("PREF_GOLD"), 800);
  EXPECT_EQ(InFile("GUN_UziIS_UNLOCKED"), -1);
  // Nested batches commit with the outermost.
  store_->BeginBatch();
  store_->BeginBatch();
  store_->SetInt("PREF_GOLD", 450);
  // The inner end reports success although nothing is saved yet; the file still holds 800 until
  // the outer EndBatch.
  EXPECT_TRUE(store_->EndBatch(false));
  EXPECT_EQ(InFile("PREF_GOLD"), 800);
  store_->SetInt("GUN_UziIS_UNLOCKED", 1);
  EXPECT_TRUE(store_->EndBatch(false));
  EXPECT_EQ(InFile("PREF_GOLD"), 450);
  EXPECT_EQ(InFile("GUN_UziIS_UNLOCKED"), 1);
  EXPECT_FALSE(store_->writeFaulted());
}

TEST_F(StoreOnAFailingDisk, HeldWritesAreReadBackAndSavedByTheFirstCommitThatSucceeds) {
  ExpectLogErrorStartingWith("Preferences store ");
  FailingDisk disk;
  // Fifty failing writes, 801 to 850, form one fault episode: one log line and one callback.
  for (int i = 1; i <= 50; ++i) store_->SetInt("PREF_GOLD", 800 + i);
  store_->SetString("LAST_DAILY_REWARD_TIME", "2027-01-01 10:00:00");
  EXPECT_EQ(store_->GetInt("PREF_GOLD", 0), 850);
  const std::vector<PreferencesStore::Entry> entries = store_->Entries();
  ASSERT_EQ(entries.size(), 2u);
  // Entries come in key order, with LAST_DAILY_REWARD_TIME ahead of PREF_GOLD.
  EXPECT_EQ(entries[1].key, "PREF_GOLD");
  EXPECT_EQ(entries[1].value, "850");
  EXPECT_EQ(LogLinesWith(": cannot save (").size(), 1u) << "one line for the episode";
  EXPECT_EQ(episodes_, std::vector<bool>{true});

  disk.Room();
  EXPECT_EQ(InFile("PREF_GOLD"), 800) << "nothing reached the file";
  // Freeing the disk saves nothing by itself; this unrelated write triggers the commit that also
  // carries the held values.
  store_->SetInt("PREF_SOUND", 0);
  EXPECT_EQ(InFile("PREF_GOLD"), 850);
  EXPECT_EQ(PreferencesStore::Open(dir_.path())->GetString("LAST_DAILY_REWARD_TIME", ""),
            "2027-01-01 10:00:00");
  EXPECT_EQ(InFile("PREF_SOUND"), 0);
  EXPECT_EQ(LogLinesWith(": saving again").size(), 1u);
  EXPECT_EQ(episodes_, (std::vector<bool>{true, false}));
}

}  // namespace
