/*
 * Checks the contract of PreferencesStore: typed values under literal keys, defaults for what is
 * absent, sorted listing and commit notices. The parameterised fixture runs each shared behaviour
 * twice, once on a file store and once on an in-memory one. The plain tests after it cover what
 * differs between the two, namely persistence, directory creation and the path. Log lines serve as
 * evidence too, so the history is cleared before the step whose messages matter.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>

#include "StorageTestSupport.h"
#include "platform/storage/PreferencesStore.h"

namespace {

// The behaviours every store has, run on a file store and on an in-memory one.
class PreferencesStoreBehaviour : public ::testing::TestWithParam<bool> {
 protected:
  // The parameter picks the backing: true opens a file in dir_, false stays in memory and leaves
  // dir_ unused.
  void SetUp() override {
    Log::SetQuiet(true);
    Log::ClearHistory();
    store_ = GetParam() ? PreferencesStore::Open(dir_.path()) : PreferencesStore::InMemory();
  }
  PreferencesStore& store() { return *store_; }

  // Declared before store_ so that it is destroyed after it: the store closes its file before the
  // directory is deleted.
  TempDir dir_;
  std::unique_ptr<PreferencesStore> store_;
};

TEST_P(PreferencesStoreBehaviour, UnwrittenKeysReadTheirDefault) {
  EXPECT_EQ(store().GetInt("PREF_GOLD", 0), 0);
  EXPECT_EQ(store().GetInt("PREF_SOUND", 1), 1);
  // The same absent key gives 0 and then -7, so reading a default must not store it.
  EXPECT_EQ(store().GetInt("PREF_GOLD", -7), -7);
  EXPECT_EQ(store().GetString("LAST_DAILY_REWARD_TIME", ""), "");
  EXPECT_EQ(store().GetString("LAST_DAILY_REWARD_TIME", "fallback"), "fallback");
  EXPECT_TRUE(store().Entries().empty());
}

TEST_P(PreferencesStoreBehaviour, IntsRoundTripOverTheWhole32BitRange) {
  for (int value : {0, 1, -1, 250, INT_MAX, INT_MIN}) {
    store().SetInt("PREF_GOLD", value);
    // The default 12345 is none of the values written, so a read that misses the key cannot pass
    // by accident.
    EXPECT_EQ(store().GetInt("PREF_GOLD", 12345), value);
  }
}

TEST_P(PreferencesStoreBehaviour, StringsRoundTripExactly) {
  // The UTF-8 literal is split before its "e", which would otherwise be taken as one more hex
  // digit of \x9F. The nul case passes its length, 3 + 1 + 6 = 10, because a plain C string would
  // end at the nul.
  const std::string cases[] = {
      "2026-12-23 05:25:26",
      "",                              // an empty string is a value, not an absent key
      "quotes ' \" and ; DROP TABLE",  // stored as data, never as SQL
      "Gr\xC3\xBC\xC3\x9F"
      "e \xE2\x9C\x93",  // UTF-8
      std::string("nul\0inside", 10),
      std::string(10000, 'x'),
  };
  for (const std::string& value : cases) {
    store().SetString("TEXT", value);
    EXPECT_EQ(store().GetString("TEXT", "default"), value);
  }
}

TEST_P(PreferencesStoreBehaviour, KeysAreCaseSensitiveAndTakenLiterally) {
  store().SetInt("GUN_PistolIS_UNLOCKED", 1);
  store().SetInt("GUN_pistolIS_UNLOCKED", 2);
  store().SetInt("GUN_O'Brien\"; DELETE FROM prefs;--IS_UNLOCKED", 3);
  // The empty string is a key like any other.
  store().SetInt("", 4);
  EXPECT_EQ(store().GetInt("GUN_PistolIS_UNLOCKED", 0), 1);
  EXPECT_EQ(store().GetInt("GUN_pistolIS_UNLOCKED", 0), 2);
  // A third spelling finds nothing, so lookups do not fold case.
  EXPECT_EQ(store().GetInt("GUN_PISTOLIS_UNLOCKED", 0), 0);
  EXPECT_EQ(store().GetInt("GUN_O'Brien\"; DELETE FROM prefs;--IS_UNLOCKED", 0), 3);
  EXPECT_EQ(store().GetInt("", 0), 4);
  // Four keys were written and four remain: the two spellings of pistol did not merge, and the
  // DELETE inside a key was not executed.
  EXPECT_EQ(store().Entries().size(), 4u);
}

TEST_P(PreferencesStoreBehaviour, AKeyOfTheOtherTypeReadsAsTheDefault) {
  store().SetString("LAST_DAILY_REWARD_TIME", "2026-01-01 00:00:00");
  store().SetInt("PREF_GOLD", 40);
  // Neither getter converts: text does not read as an int, and 40 does not read as "40".
  EXPECT_EQ(store().GetInt("LAST_DAILY_REWARD_TIME", 9), 9);
  EXPECT_EQ(store().GetString("PREF_GOLD", "none"), "none");
  // A write of the other type replaces the value and its type.
  store().SetInt("LAST_DAILY_REWARD_TIME", 5);
  EXPECT_EQ(store().GetInt("LAST_DAILY_REWARD_TIME", 9), 5);
  EXPECT_EQ(store().GetString("LAST_DAILY_REWARD_TIME", "none"), "none");
}

TEST_P(PreferencesStoreBehaviour, EntriesListEveryKeySortedByKey) {
  store().SetInt("PREF_SOUND", 0);
  store().SetString("LAST_DAILY_REWARD_TIME", "2026-02-28 23:59:59");
  store().SetInt("PREF_GOLD", 120);
  store().SetInt("LAST_LEVEL", -3);
  store().SetInt("PREF_GOLD", 125);  // overwritten, listed once
  const auto entries = store().Entries();
  // Must stop the test on a mismatch, because the loop below indexes the four expected entries by
  // the actual count.
  ASSERT_EQ(entries.size(), 4u);
  const PreferencesStore::Entry expected[] = {
      {.key = "LAST_DAILY_REWARD_TIME", .isInt = false, .value = "2026-02-28 23:59:59"},
      {.key = "LAST_LEVEL", .isInt = true, .value = "-3"},
      {.key = "PREF_GOLD", .isInt = true, .value = "125"},
      {.key = "PREF_SOUND", .isInt = true, .value = "0"},
  };
  for (std::size_t i = 0; i < entries.size(); ++i) {
    SCOPED_TRACE(expected[i].key);
    EXPECT_EQ(entries[i].key, expected[i].key);
    EXPECT_EQ(entries[i].isInt, expected[i].isInt);
    EXPECT_EQ(entries[i].value, expected[i].value);
  }
}

// The browser build copies the store to IndexedDB when told of a commit: every committed set tells, reads
// do not.
TEST_P(PreferencesStoreBehaviour, EveryCommittedWriteIsAnnouncedOnce) {
  // Three sets give three notices, even though the third overwrites a key; the two reads between
  // them and the check add none.
  int commits = 0;
  store().SetOnCommit([&commits] { ++commits; });
  store().SetInt("PREF_GOLD", 5);
  store().SetString("LAST_DAILY_REWARD_TIME", "2026-12-23 05:25:26");
  store().SetInt("PREF_GOLD", 6);
  EXPECT_EQ(store().GetInt("PREF_GOLD", 0), 6);
  EXPECT_EQ(store().Entries().size(), 2u);
  EXPECT_EQ(commits, 3);
  // Passing nullptr ends the notices, so the next write leaves the count at 3. It also drops the
  // reference to the local counter, which the fixture's store outlives.
  store().SetOnCommit(nullptr);
  store().SetInt("PREF_GOLD", 7);
  EXPECT_EQ(commits, 3);
}

// Bool() yields false and true; the lambda turns them into the readable test names Memory and
// File.
INSTANTIATE_TEST_SUITE_P(FileAndMemory, PreferencesStoreBehaviour, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "File" : "Memory"; });

TEST(PreferencesStoreFile, ValuesSurviveClosingAndReopening) {
  Log::SetQuiet(true);
  TempDir dir;
  {
    auto store = PreferencesStore::Open(dir.path());
    EXPECT_EQ(store->path(), dir.File("prefs.sqlite"));
    store->SetInt("PREF_GOLD", 300);
    // Written twice so that the reopened store has to show the later value, 310, under a single
    // entry.
    store->SetInt("PREF_GOLD", 310);
    store->SetString("LAST_DAILY_REWARD_TIME", "2024-02-29 12:00:00");
  }
  Log::ClearHistory();
  auto reopened = PreferencesStore::Open(dir.path());
  EXPECT_EQ(reopened->GetInt("PREF_GOLD", 0), 310);
  EXPECT_EQ(reopened->GetString("LAST_DAILY_REWARD_TIME", ""), "2024-02-29 12:00:00");
  EXPECT_EQ(reopened->Entries().size(), 2u);
  EXPECT_TRUE(LogLinesWith("cannot").empty());
  EXPECT_TRUE(LogLinesWith("unreadable").empty());
}

TEST(PreferencesStoreFile, OpenMakesTheMissingDirectories) {
  Log::SetQuiet(true);
  TempDir dir;
  const std::string nested = dir.File("a/b/c");
  auto store = PreferencesStore::Open(nested);
  EXPECT_EQ(store->path(), nested + "/prefs.sqlite");
  store->SetInt("LAST_LEVEL", 2);
  EXPECT_TRUE(std::filesystem::exists(nested + "/prefs.sqlite"));
}

TEST(PreferencesStoreMemory, HasNoPathAndForgetsOnClose) {
  auto store = PreferencesStore::InMemory();
  EXPECT_TRUE(store->path().empty());
  store->SetInt("PREF_GOLD", 5);
  EXPECT_EQ(store->GetInt("PREF_GOLD", 0), 5);
  // Asked while the first store is still open and holds 5, so the 0 shows separate data and not
  // just a closed store.
  EXPECT_EQ(PreferencesStore::InMemory()->GetInt("PREF_GOLD", 0), 0);  // stores share nothing
}

}  // namespace
