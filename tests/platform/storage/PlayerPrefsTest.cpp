/*
 * Checks that PlayerPrefs passes reads and writes to whichever PreferencesStore was last given to
 * Use, and that Use(nullptr) swaps in an empty in-memory one. The tests own their stores through
 * unique_ptr and hand over a raw pointer, so a store has to outlive its use.
 */
#include <gtest/gtest.h>

#include "StorageTestSupport.h"
#include "platform/storage/PlayerPrefs.h"

namespace {

class PlayerPrefsTest : public ::testing::Test {
 protected:
  // A test's local store is already destroyed when this runs, so Use(nullptr) must not touch the
  // previous store.
  void TearDown() override { PlayerPrefs::Use(nullptr); }  // never leave a dangling store behind
};

TEST_F(PlayerPrefsTest, ReadsAndWritesTheStoreInUse) {
  auto store = PreferencesStore::InMemory();
  store->SetInt("PREF_GOLD", 70);
  PlayerPrefs::Use(store.get());
  EXPECT_EQ(&PlayerPrefs::Store(), store.get());
  EXPECT_EQ(PlayerPrefs::GetInt("PREF_GOLD", 0), 70);
  PlayerPrefs::SetInt("LAST_LEVEL", 4);
  PlayerPrefs::SetString("LAST_DAILY_REWARD_TIME", "2026-12-23 05:25:26");
  EXPECT_EQ(store->GetInt("LAST_LEVEL", 0), 4);
  EXPECT_EQ(store->GetString("LAST_DAILY_REWARD_TIME", ""), "2026-12-23 05:25:26");
  EXPECT_EQ(PlayerPrefs::GetString("LAST_DAILY_REWARD_TIME"), "2026-12-23 05:25:26");
  EXPECT_EQ(PlayerPrefs::GetString("MISSING"), "");  // the default default is the empty string
}

TEST_F(PlayerPrefsTest, UseNullptrStartsAFreshInMemoryStore) {
  auto store = PreferencesStore::InMemory();
  PlayerPrefs::Use(store.get());
  PlayerPrefs::SetInt("PREF_GOLD", 9);
  PlayerPrefs::Use(nullptr);
  EXPECT_NE(&PlayerPrefs::Store(), store.get());
  EXPECT_TRUE(PlayerPrefs::Store().path().empty());
  EXPECT_EQ(PlayerPrefs::GetInt("PREF_GOLD", 0), 0);
  PlayerPrefs::SetInt("PREF_GOLD", 11);
  EXPECT_EQ(PlayerPrefs::GetInt("PREF_GOLD", 0), 11);
  // A second reset in a row also starts empty: the 11 is gone and the default 0 comes back.
  PlayerPrefs::Use(nullptr);
  EXPECT_EQ(PlayerPrefs::GetInt("PREF_GOLD", 0), 0);
  EXPECT_EQ(store->GetInt("PREF_GOLD", 0), 9);  // the earlier store was left as it was
}

TEST_F(PlayerPrefsTest, AFileStoreKeepsWhatThePrefsWrote) {
  Log::SetQuiet(true);
  TempDir dir;
  {
    auto store = PreferencesStore::Open(dir.path());
    PlayerPrefs::Use(store.get());
    PlayerPrefs::SetInt("PREF_HIGHSCORE", 4200);
    // Detached before the brace closes the store, so the value read below can only come from disk.
    PlayerPrefs::Use(nullptr);
  }
  EXPECT_EQ(PreferencesStore::Open(dir.path())->GetInt("PREF_HIGHSCORE", 0), 4200);
}

}  // namespace
