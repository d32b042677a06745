#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "StorageTestSupport.h"
#include "platform/storage/PreferencesStore.h"
#include "support/LogExpectations.h"

namespace {

// A closed store file with enough keys to fill several pages.
void MakeStoreWithData(const std::string& dir) {
  auto store = PreferencesStore::Open(dir);
  for (int i = 0; i < 300; ++i) store->SetInt("ITEM_" + std::to_string(i) + "_GUN_LEVEL", i % 4);
  store->SetString("LAST_DAILY_REWARD_TIME", "2026-12-23 05:25:26");
}

// Ways a store file goes bad. Each leaves the directory with a damaged prefs.sqlite.
struct Damage {
  const char* name;
  std::function<void(const TempDir&)> apply;
};

const Damage kDamages[] = {
    {"Garbage",
     [](const TempDir& dir) {
       std::string bytes;
       for (int i = 0; i < 9000; ++i) bytes.push_back(static_cast<char>((i * 131 + 7) % 251));
       WriteBytes(dir.File("prefs.sqlite"), bytes);
     }},
    {"TextFile", [](const TempDir& dir) { WriteBytes(dir.File("prefs.sqlite"), "PREF_GOLD=100\n"); }},
    {"OverwrittenPages",
     [](const TempDir& dir) {
       MakeStoreWithData(dir.path());
       std::string bytes = ReadBytes(dir.File("prefs.sqlite"));
       // Everything after the first page (the schema) becomes noise.
       for (std::size_t i = 4096; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7 % 256);
       WriteBytes(dir.File("prefs.sqlite"), bytes);
     }},
    {"Truncated",
     [](const TempDir& dir) {
       MakeStoreWithData(dir.path());
       const std::string bytes = ReadBytes(dir.File("prefs.sqlite"));
       WriteBytes(dir.File("prefs.sqlite"), bytes.substr(0, bytes.size() / 2 + 100));
     }},
    {"ForeignDatabase",
     [](const TempDir& dir) {
       sqlite3* db = nullptr;
       sqlite3_open(dir.File("prefs.sqlite").c_str(), &db);
       sqlite3_exec(db, "CREATE TABLE prefs (name TEXT, score REAL); INSERT INTO prefs VALUES ('x', 1.5);",
                    nullptr, nullptr, nullptr);
       sqlite3_close(db);
     }},
};

class PreferencesStoreDamage : public ::testing::TestWithParam<Damage> {
 protected:
  void SetUp() override { Log::SetQuiet(true); }
};

TEST_P(PreferencesStoreDamage, TheBadFileIsKeptAsideAndAFreshStoreWorks) {
  ExpectLogErrorStartingWith("Preferences store ");
  TempDir dir;
  GetParam().apply(dir);
  const std::string badBytes = ReadBytes(dir.File("prefs.sqlite"));
  Log::ClearHistory();
  {
    auto store = PreferencesStore::Open(dir.path());
    EXPECT_EQ(store->path(), dir.File("prefs.sqlite"));
    const auto lines = LogLinesWith("moved it aside to");
    ASSERT_EQ(lines.size(), 1u) << "log lines: " << Log::History().size();
    EXPECT_NE(lines[0].find("Preferences store " + dir.File("prefs.sqlite")), std::string::npos) << lines[0];
    for (const auto& line : Log::History()) SCOPED_TRACE(line);

    const auto aside = FilesStartingWith(dir.path(), "prefs.sqlite.corrupt-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_NE(lines[0].find(dir.File(aside[0])), std::string::npos) << lines[0];
    EXPECT_TRUE(ReadBytes(dir.File(aside[0])) == badBytes) << "the file set aside differs from the bad file";

    EXPECT_TRUE(store->Entries().empty());
    EXPECT_EQ(store->GetInt("PREF_GOLD", 0), 0);
    store->SetInt("PREF_GOLD", 55);
  }
  Log::ClearHistory();
  auto reopened = PreferencesStore::Open(dir.path());
  EXPECT_EQ(reopened->GetInt("PREF_GOLD", 0), 55);
  EXPECT_TRUE(LogLinesWith("moved it aside").empty());
}

INSTANTIATE_TEST_SUITE_P(Damages, PreferencesStoreDamage, ::testing::ValuesIn(kDamages),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PreferencesStoreRecovery, ABadFileNeverReplacesOneSetAsideBefore) {
  ExpectLogErrorStartingWith("Preferences store ");
  Log::SetQuiet(true);
  TempDir dir;
  WriteBytes(dir.File("prefs.sqlite"), std::string(5000, 'a'));
  PreferencesStore::Open(dir.path());
  WriteBytes(dir.File("prefs.sqlite"), std::string(5000, 'b'));
  PreferencesStore::Open(dir.path());
  auto aside = FilesStartingWith(dir.path(), "prefs.sqlite.corrupt-");
  ASSERT_EQ(aside.size(), 2u);
  std::vector<std::string> contents = {ReadBytes(dir.File(aside[0])), ReadBytes(dir.File(aside[1]))};
  std::sort(contents.begin(), contents.end());
  EXPECT_TRUE(contents[0] == std::string(5000, 'a'));
  EXPECT_TRUE(contents[1] == std::string(5000, 'b'));
}

// Places where no store file can be kept: the run goes on in memory, with one log line, and nothing
// on disk is touched.
struct Unusable {
  const char* name;
  std::function<std::string(const TempDir&)> directory;  // prepares the place, returns the directory
};

const Unusable kUnusables[] = {
    {"PathThroughAFile",
     [](const TempDir& dir) {
       WriteBytes(dir.File("file"), "x");
       return dir.File("file/saves");
     }},
    {"StoreNameTakenByADirectory",
     [](const TempDir& dir) {
       std::filesystem::create_directories(dir.File("saves/prefs.sqlite"));
       return dir.File("saves");
     }},
};

class PreferencesStoreUnusable : public ::testing::TestWithParam<Unusable> {};

TEST_P(PreferencesStoreUnusable, FallsBackToMemoryWithALogLine) {
  ExpectLogErrorStartingWith("Preferences store ");
  Log::SetQuiet(true);
  TempDir dir;
  const std::string directory = GetParam().directory(dir);
  Log::ClearHistory();
  auto store = PreferencesStore::Open(directory);
  EXPECT_TRUE(store->path().empty());
  const auto lines = LogLinesWith("keeping preferences in memory");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find(directory + "/prefs.sqlite"), std::string::npos) << lines[0];
  store->SetInt("PREF_GOLD", 8);
  EXPECT_EQ(store->GetInt("PREF_GOLD", 0), 8);
  EXPECT_TRUE(FilesStartingWith(directory, "prefs.sqlite.corrupt-").empty());
}

INSTANTIATE_TEST_SUITE_P(Places, PreferencesStoreUnusable, ::testing::ValuesIn(kUnusables),
                         [](const auto& info) { return std::string(info.param.name); });

// Runs `body` in a child process that cannot write to `dir` (as "nobody" when the tests run as root,
// since root writes anywhere); the child's exit code is the result.
void RunWithoutWriteAccess(const std::string& dir, const std::function<bool()>& body) {
  chmod(dir.c_str(), 0555);
  EXPECT_EXIT(
      {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) std::_Exit(3);
        Log::SetQuiet(false);  // the parent matches the log lines on the child's stderr
        std::_Exit(body() ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "keeping preferences in memory");
  chmod(dir.c_str(), 0755);
}

TEST(PreferencesStoreUnwritable, ADirectoryWithoutWriteAccessGivesAMemoryStore) {
  TempDir dir;
  RunWithoutWriteAccess(dir.path(), [&] {
    auto store = PreferencesStore::Open(dir.path());
    store->SetInt("PREF_GOLD", 3);
    return store->path().empty() && store->GetInt("PREF_GOLD", 0) == 3;
  });
  EXPECT_FALSE(std::filesystem::exists(dir.File("prefs.sqlite")));
}

TEST(PreferencesStoreUnwritable, AnExistingStoreThatCannotBeWrittenIsLeftAsItIs) {
  Log::SetQuiet(true);
  TempDir dir;
  PreferencesStore::Open(dir.path())->SetInt("PREF_GOLD", 640);
  const std::string before = ReadBytes(dir.File("prefs.sqlite"));
  RunWithoutWriteAccess(dir.path(), [&] {
    auto store = PreferencesStore::Open(dir.path());
    store->SetInt("PREF_GOLD", 1);
    return store->path().empty();
  });
  EXPECT_TRUE(ReadBytes(dir.File("prefs.sqlite")) == before) << "the store file was changed";
  EXPECT_TRUE(FilesStartingWith(dir.path(), "prefs.sqlite.corrupt-").empty());
  EXPECT_EQ(PreferencesStore::Open(dir.path())->GetInt("PREF_GOLD", 0), 640);
}

// A writer process sets increasing values and reports each one through a pipe once SetInt returned;
// it is killed with SIGKILL after a random number of reports, mid-write or between writes. Every value
// reported must be in the store afterwards, and the store must open cleanly.
TEST(PreferencesStoreCrash, EveryWriteThatReturnedSurvivesSigkill) {
  Log::SetQuiet(true);
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  TempDir dir;
  int last = 0;  // the last value reported over all rounds
  for (int round = 0; round < 5; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(fds[0]);
      auto store = PreferencesStore::Open(dir.path());
      for (int i = store->GetInt("LAST", 0) + 1;; ++i) {
        store->SetInt("SCORE_" + std::to_string(i), i);
        store->SetInt("LAST", i);
        if (write(fds[1], &i, sizeof i) != sizeof i) std::_Exit(1);
      }
    }
    close(fds[1]);
    const int killAfter = std::uniform_int_distribution<int>(1, 1500)(random);
    std::vector<int> reported;
    int value = 0;
    while (reported.size() < static_cast<std::size_t>(killAfter) &&
           read(fds[0], &value, sizeof value) == sizeof value) {
      reported.push_back(value);
    }
    kill(pid, SIGKILL);
    while (read(fds[0], &value, sizeof value) == sizeof value)
      reported.push_back(value);  // sent before death
    close(fds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the writer ended on its own: " << status;
    ASSERT_FALSE(reported.empty());
    EXPECT_EQ(reported.front(), last + 1);

    Log::ClearHistory();
    auto store = PreferencesStore::Open(dir.path());
    EXPECT_FALSE(store->path().empty());
    EXPECT_TRUE(LogLinesWith("unreadable").empty());
    EXPECT_TRUE(LogLinesWith("cannot").empty());
    int missing = 0;
    for (int v : reported) missing += store->GetInt("SCORE_" + std::to_string(v), -1) == v ? 0 : 1;
    EXPECT_EQ(missing, 0) << "of " << reported.size() << " reported writes";
    // The write in flight when the kill came may or may not have been committed, never half of it.
    const int stored = store->GetInt("LAST", 0);
    EXPECT_TRUE(stored == reported.back() || stored == reported.back() + 1) << stored;
    if (stored == reported.back() + 1) {
      EXPECT_EQ(store->GetInt("SCORE_" + std::to_string(stored), -1), stored);
    }
    last = stored;
  }
  EXPECT_TRUE(FilesStartingWith(dir.path(), "prefs.sqlite.corrupt-").empty());
}

// A game killed while it runs: the store's last writes are still in prefs.sqlite-wal, not in the file.
void WriteAndDieWithTheWalLeft(const std::string& dir, const std::function<void(PreferencesStore&)>& writes) {
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    auto store = PreferencesStore::Open(dir);
    writes(*store);
    std::_Exit(0);  // no close, so no checkpoint
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  ASSERT_GT(ReadBytes(dir + "/prefs.sqlite-wal").size(), 0u);
}

// The one file set aside, by its name.
std::string OnlyAside(const TempDir& dir) {
  std::vector<std::string> aside = FilesStartingWith(dir.path(), "prefs.sqlite.corrupt-");
  std::erase_if(aside, [](const std::string& n) {
    return n.find("-wal") != std::string::npos || n.find("-shm") != std::string::npos;
  });
  EXPECT_EQ(aside.size(), 1u);
  return aside.empty() ? std::string() : dir.File(aside[0]);
}

// A damaged store with its own -wal: the file and the -wal set aside are the ones found, byte for byte
// (closing the checked connection must not fold the -wal into the damaged file first).
TEST(PreferencesStoreRecovery, ADamagedStoreIsKeptAsideWithItsWalAsFound) {
  ExpectLogErrorStartingWith("Preferences store ");
  Log::SetQuiet(true);
  TempDir dir;
  MakeStoreWithData(dir.path());
  WriteAndDieWithTheWalLeft(dir.path(), [](PreferencesStore& store) {
    for (int i = 0; i < 40; ++i) store.SetInt("LATE_" + std::to_string(i), i);
  });
  std::string bytes = ReadBytes(dir.File("prefs.sqlite"));
  for (std::size_t i = 4096; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7 % 256);
  WriteBytes(dir.File("prefs.sqlite"), bytes);
  const std::string wal = ReadBytes(dir.File("prefs.sqlite-wal"));

  Log::ClearHistory();
  auto store = PreferencesStore::Open(dir.path());
  ASSERT_EQ(LogLinesWith("moved it aside to").size(), 1u);
  const std::string aside = OnlyAside(dir);
  EXPECT_TRUE(ReadBytes(aside) == bytes) << "the damaged file was written to before it was set aside";
  EXPECT_TRUE(ReadBytes(aside + "-wal") == wal) << "its -wal was not kept as found";
  EXPECT_TRUE(store->Entries().empty());
}

// A backup copied over a good store, the store's old -wal left beside it: the backup is kept as the
// store (every key of it), and what was found is set aside byte for byte.
TEST(PreferencesStoreRecovery, AStaleWalBesideAGoodStoreNeitherDestroysNorReplacesIt) {
  ExpectLogErrorStartingWith("Preferences store ");
  Log::SetQuiet(true);
  TempDir dir;
  {
    auto store = PreferencesStore::Open(dir.path());
    store->SetInt("PREF_GOLD", 640);
    store->SetInt("LAST_LEVEL", 7);
    for (int i = 0; i < 150; ++i) store->SetInt("GUN_" + std::to_string(i) + "IS_UNLOCKED", 1);
  }
  const std::string backup = ReadBytes(dir.File("prefs.sqlite"));
  std::vector<PreferencesStore::Entry> kept = PreferencesStore::Open(dir.path())->Entries();
  // The store goes on (pages split and are checkpointed), and a later run dies with its -wal left.
  {
    auto store = PreferencesStore::Open(dir.path());
    for (int i = 0; i < 400; ++i) store->SetString("NOTE_" + std::to_string(i), std::string(60, 'n'));
  }
  WriteAndDieWithTheWalLeft(dir.path(), [](PreferencesStore& store) {
    for (int i = 0; i < 400; i += 20) store.SetString("NOTE_" + std::to_string(i), std::string(90, 'm'));
    store.SetInt("PREF_GOLD", 1);
  });
  WriteBytes(dir.File("prefs.sqlite"), backup);
  const std::string wal = ReadBytes(dir.File("prefs.sqlite-wal"));

  Log::ClearHistory();
  auto store = PreferencesStore::Open(dir.path());
  EXPECT_FALSE(store->path().empty());
  const std::vector<PreferencesStore::Entry> now = store->Entries();
  ASSERT_EQ(now.size(), kept.size());
  for (std::size_t i = 0; i < now.size(); ++i) {
    EXPECT_EQ(now[i].key, kept[i].key);
    EXPECT_EQ(now[i].value, kept[i].value) << now[i].key;
  }
  const auto lines = LogLinesWith("went on with the store file alone");
  ASSERT_EQ(lines.size(), 1u) << (Log::History().empty() ? "" : Log::History().back());
  const std::string aside = OnlyAside(dir);
  EXPECT_TRUE(ReadBytes(aside) == backup);
  EXPECT_TRUE(ReadBytes(aside + "-wal") == wal);
  store.reset();
  EXPECT_EQ(PreferencesStore::Open(dir.path())->GetInt("LAST_LEVEL", 0), 7) << "and it stays so";
}

// A store file of no bytes at all is replaced like any other bad store: one line in the log.
TEST(PreferencesStoreRecovery, AnEmptyStoreFileIsReplacedWithALogLine) {
  ExpectLogErrorStartingWith("Preferences store ");
  Log::SetQuiet(true);
  TempDir dir;
  WriteBytes(dir.File("prefs.sqlite"), "");
  Log::ClearHistory();
  auto store = PreferencesStore::Open(dir.path());
  const auto lines = LogLinesWith("moved it aside to");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("empty"), std::string::npos) << lines[0];
  EXPECT_EQ(ReadBytes(OnlyAside(dir)).size(), 0u);
  store->SetInt("PREF_GOLD", 5);
  EXPECT_EQ(store->GetInt("PREF_GOLD", 0), 5);
}

}  // namespace
