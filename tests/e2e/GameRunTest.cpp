#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include "BinaryRun.h"
#include "platform/storage/PreferencesStore.h"

namespace fs = std::filesystem;

namespace {

// The store as --print-prefs prints it: key -> value.
std::map<std::string, std::string> Parse(const std::string& prefs) {
  std::map<std::string, std::string> values;
  std::istringstream lines(prefs);
  std::string line;
  while (std::getline(lines, line)) {
    const size_t a = line.find('\t');
    const size_t b = line.find('\t', a + 1);
    if (a != std::string::npos && b != std::string::npos) values[line.substr(0, a)] = line.substr(b + 1);
  }
  return values;
}

int IntOf(const std::map<std::string, std::string>& prefs, const std::string& key) {
  auto it = prefs.find(key);
  return it == prefs.end() ? -1 : std::stoi(it->second);
}

bool HasLine(const std::string& log, const std::string& line) {
  return log.find(line + "\n") != std::string::npos;
}

// Seconds of play in which the bot wins the first level on every seed tried here.
constexpr const char* kFirstLevelSeconds = "70";

TEST_F(BinaryTest, AutoplayWinsTheFirstLevelAndTheStoreKeepsTheGoldAndTheNextLevel) {
  for (const char* seed : {"1", "4", "9"}) {
    SCOPED_TRACE(std::string("seed ") + seed);
    const std::string store = (dir / (std::string("data") + seed)).string();
    RunResult r = Run(
        {"--headless", "--autoplay", "--seed", seed, "--seconds", kFirstLevelSeconds, "--data-dir", store});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(HasLine(r.err, "Stage finished")) << r.err;
    EXPECT_TRUE(HasLine(r.err, "Stage postponed")) << "the boss fled up at least once";
    EXPECT_TRUE(HasLine(r.err, "Level finished WIN")) << r.err;
    const auto prefs = Parse(Prefs(store));
    EXPECT_GE(IntOf(prefs, "LAST_LEVEL"), 1);
    EXPECT_GT(IntOf(prefs, "PREF_GOLD"), 0);
    EXPECT_EQ(IntOf(prefs, "PREF_IS_FIRST_PLAY"), 0);
    EXPECT_EQ(IntOf(prefs, "PREF_IS_FIRST_OPEN"), 0) << "the quit ended the first opening";
  }
}

TEST_F(BinaryTest, AutoplayWithTheSameSeedPlaysTheSameGame) {
  // Each run on a fresh installation in the same place (the log names the store).
  auto run = [&](const std::string& name) {
    fs::remove_all(data);
    const std::string log = (dir / (name + ".log")).string();
    RunResult r = Run({"--headless", "--autoplay", "--seed", "5", "--seconds", "30", "--data-dir", data,
                       "--log", log, "--clock", "2026-12-24 18:00:00"});
    EXPECT_EQ(r.code, 0) << r.err;
    return std::make_pair(ReadFile(log), Prefs(data));
  };
  const auto first = run("a");
  const auto second = run("b");
  EXPECT_TRUE(HasLine(first.first, "Stage finished")) << first.first;
  EXPECT_EQ(first, second);
}

TEST_F(BinaryTest, BadContentStopsTheGameWithTheLoadersMessage) {
  const fs::path content = dir / "content";
  fs::create_directories(content);
  for (const auto& entry : fs::directory_iterator(FLOORSHOT_SOURCE_DIR "/content"))
    fs::copy_file(entry.path(), content / entry.path().filename());
  {
    std::ofstream(content / "guns.json", std::ios::trunc)
        << R"({"prfLaser": "Laser", "prfShell": "Shell", "Guns": []})";
  }
  RunResult r = Run({"--headless", "--seconds", "1", "--content", content.string(), "--data-dir", data});
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.err.rfind("floorshot: guns.json: ", 0), 0u) << r.err;
  EXPECT_FALSE(fs::exists(data)) << "nothing starts on bad content";

  r = Run({"--headless", "--seconds", "1", "--content", (dir / "missing").string(), "--data-dir", data});
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find((dir / "missing").string()), std::string::npos) << r.err;

  // The shipped files from a directory play as the embedded ones do.
  fs::remove(content / "guns.json");
  fs::copy_file(FLOORSHOT_SOURCE_DIR "/content/guns.json", content / "guns.json");
  r = Run({"--headless", "--seconds", "1", "--content", content.string(), "--data-dir", data});
  EXPECT_EQ(r.code, 0) << r.err;
}

}  // namespace

namespace {

TEST_F(BinaryTest, TheClockOptionMakesTheNextStartTheNextDayAndItsGiftIsClaimedByName) {
  const std::string claim = Write("claim.txt", "0.5 click btnDailyClose\n");
  RunResult first =
      Run({"--headless", "--seconds", "1", "--data-dir", data, "--clock", "2026-12-24 10:00:00"});
  EXPECT_EQ(first.code, 0) << first.err;
  EXPECT_NE(Prefs(data).find("LAST_DAILY_REWARD_TIME\tstring\t2026-12-23 10:00:00\n"), std::string::npos)
      << Prefs(data);
  RunResult next = Run({"--headless", "--seconds", "1", "--data-dir", data, "--clock", "2026-12-24 10:01:00",
                        "--input", claim});
  EXPECT_EQ(next.code, 0) << next.err;
  EXPECT_TRUE(HasLine(next.err, "Daily Reward Diff : 1.00:01:00")) << next.err;
  const std::string prefs = Prefs(data);
  EXPECT_NE(prefs.find("LAST_DAILY_REWARD_ID\tint\t1\n"), std::string::npos) << prefs;
  EXPECT_NE(prefs.find("PREF_GOLD\tint\t25\n"), std::string::npos) << prefs;
}

}  // namespace

namespace {

// The whole campaign for one seed (scripts/campaign runs seeds 1 to 5): from a fresh store the bot
// buys guns and upgrades through the market buttons between runs and wins every authored level.
TEST_F(BinaryTest, AutoplayBuysGunsThroughTheMarketAndWinsAllThirtySixLevels) {
  RunResult r = Run({"--headless", "--autoplay", "--seed", "1", "--seconds", "4800", "--data-dir", data});
  ASSERT_EQ(r.code, 0) << r.err.substr(0, 2000);
  EXPECT_NE(r.err.find("autoplay: unlocks a random gun of page 1 for "), std::string::npos);
  EXPECT_NE(r.err.find("autoplay: upgrades "), std::string::npos);
  EXPECT_NE(r.err.find("autoplay: equips "), std::string::npos);
  const auto prefs = Parse(Prefs(data));
  EXPECT_EQ(IntOf(prefs, "LAST_LEVEL"), 36);
  // Bought guns are stored under their readable names.
  int owned = 0;
  for (const auto& [key, value] : prefs) owned += key.rfind("GUN_", 0) == 0 && value == "1";
  EXPECT_GE(owned, 3);
}

// The ad stand-in's answers chosen on the command line, driven by an input script: the first press
// finds no video (the dialog says so and a load starts), the second shows it. Outside "instant" the
// service answers after 2 s: it is ready at about 2 s, the video loaded 2 s after the first press.
TEST_F(BinaryTest, TheAdsOptionDrivesTheRewardedVideoFromAnInputScript) {
  const std::string watch = Write("watch.txt",
                                  "1 click btnMarketGun\n"
                                  "3 click btnGunWatchVideo\n"
                                  "3.2 click btnDialog\n"
                                  "5.5 click btnGunWatchVideo\n");
  struct Case {
    const char* mode;
    const char* line;  // a log line the run must show
    int gold;          // stored at the end
  } cases[] = {
      {"instant", "Rewarded Ads finished with result: Finished", 25},
      {"skip", "Rewarded Ads finished with result: Skipped", 0},
      {"fail-load", "Failed to load RewardedAds: no fill", 0},
  };
  for (const Case& c : cases) {
    fs::remove_all(data);
    RunResult r =
        Run({"--headless", "--seconds", "6", "--data-dir", data, "--ads", c.mode, "--input", watch});
    EXPECT_EQ(r.code, 0) << c.mode << r.err;
    EXPECT_TRUE(HasLine(r.err, c.line)) << c.mode << "\n" << r.err;
    EXPECT_EQ(IntOf(Parse(Prefs(data)), "PREF_GOLD"), c.gold) << c.mode;
  }
  RunResult bad = Run({"--headless", "--seconds", "1", "--ads", "sometimes"});
  EXPECT_EQ(bad.code, 2);
}

}  // namespace

namespace {

TEST_F(BinaryTest, TheBotClaimsTheDailyGiftWinsAnActsSixthLevelAndTakesTheGangsReward) {
  {
    // A player on the first gang's last level whose daily gift is due.
    std::unique_ptr<PreferencesStore> store = PreferencesStore::Open(data);
    store->SetInt("LAST_LEVEL", 5);
    store->SetString("LAST_DAILY_REWARD_TIME", "2026-12-23 09:00:00");
    store->SetInt("PREF_IS_FIRST_PLAY", 0);
    // With the deagle it has bought by then.
    store->SetInt("GUN_DeagleIS_UNLOCKED", 1);
    store->SetInt("SELECTED_GUN", 9);
  }
  RunResult r = Run({"--headless", "--autoplay", "--seed", "2", "--seconds", "240", "--data-dir", data,
                     "--clock", "2026-12-24 10:00:00"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(HasLine(r.err, "Daily Reward Diff : 1.01:00:00")) << r.err;
  // The finished list's reward is the only way on from the win: the next gang's level comes after it.
  const size_t win = r.err.find("Level finished WIN\n");
  ASSERT_NE(win, std::string::npos) << r.err;
  EXPECT_NE(r.err.find("Stage finished\n", win), std::string::npos) << r.err;
  const auto prefs = Parse(Prefs(data));
  EXPECT_EQ(IntOf(prefs, "LAST_DAILY_REWARD_ID"), 1);
  EXPECT_GE(IntOf(prefs, "LAST_LEVEL"), 6);
}

}  // namespace
