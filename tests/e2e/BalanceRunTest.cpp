#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "BinaryRun.h"

// Short runs of both bots checking what the balance report (scripts/balance) measures over whole
// campaigns, as far as it already holds for one seed at that length.

namespace {

// One "autoplay: at T s level N won|lost, gold G" line (endless runs are not read here).
struct RunEnd {
  double seconds = 0;
  int level = 0;
  bool won = false;
};

// The bot's own lines: run ends, gang rewards taken and the first second-page gun (its place among
// them), in order.
struct BotLog {
  std::vector<RunEnd> ends;
  int rewardsBeforeSecondPage = -1;  // gang rewards taken before the first second-page gun; -1: none bought
  int rewards = 0;

  explicit BotLog(const std::string& log) {
    const std::regex end(R"(^autoplay: at ([0-9.]+) s level ([0-9]+) (won|lost), gold [0-9]+$)");
    std::istringstream lines(log);
    std::smatch m;
    for (std::string line; std::getline(lines, line);) {
      if (std::regex_match(line, m, end)) {
        ends.push_back({std::stod(m[1]), std::stoi(m[2]), m[3] == "won"});
      } else if (line.find("s takes a gang's reward") != std::string::npos) {
        ++rewards;
      } else if (line.find("autoplay: unlocks a random gun of page 2") == 0 && rewardsBeforeSecondPage < 0) {
        rewardsBeforeSecondPage = rewards;
      }
    }
  }
  // Game seconds at which the level was first won; -1 when it was not.
  double WonAt(int level) const {
    for (const RunEnd& e : ends)
      if (e.won && e.level == level) return e.seconds;
    return -1;
  }
  int Defeats() const {
    int n = 0;
    for (const RunEnd& e : ends) n += e.won ? 0 : 1;
    return n;
  }
  bool ClockGrows() const {
    for (size_t i = 1; i < ends.size(); ++i)
      if (ends[i].seconds <= ends[i - 1].seconds) return false;
    return true;
  }
};

int LastLevel(const std::string& prefs) {
  std::smatch m;
  return std::regex_search(prefs, m, std::regex("LAST_LEVEL\tint\t([0-9]+)")) ? std::stoi(m[1]) : 0;
}

}  // namespace

// The frame-perfect bot's first half hour: two acts won, the second no shorter than 85 % of the first
// (the curve does not run downhill), and no second-page gun while the first page is still being bought.
TEST_F(BinaryTest, ThePerfectBotsFirstTwoActsDoNotGetShorterAndTheSecondPageWaits) {
  RunResult r = Run({"--headless", "--autoplay", "--seed", "1", "--seconds", "1800", "--data-dir", data});
  ASSERT_EQ(r.code, 0) << r.err.substr(0, 2000);
  const BotLog bot(r.err);
  ASSERT_FALSE(bot.ends.empty()) << r.err.substr(0, 2000);
  EXPECT_TRUE(bot.ClockGrows());
  const double act1 = bot.WonAt(6);
  const double act2 = bot.WonAt(12);
  ASSERT_GT(act1, 0) << "the first act is won within half an hour";
  ASSERT_GT(act2, 0) << "so is the second";
  EXPECT_GE(act2 - act1, 0.85 * act1);
  EXPECT_GE(bot.rewards, 2) << "each act's gang reward taken";
  EXPECT_TRUE(bot.rewardsBeforeSecondPage < 0 || bot.rewardsBeforeSecondPage >= 2)
      << "no second-page gun in the first two acts";
}

// The human-like bot's first hour from a fresh store: it wins the first act but not the campaign (which
// takes it an hour or more), it loses on the way, and its first second-page gun, if any, comes after
// the second act.
TEST_F(BinaryTest, TheHumanLikeBotsFirstHourLeavesTheCampaignUnfinishedWithDefeatsOnTheWay) {
  RunResult r =
      Run({"--headless", "--autoplay=human", "--seed", "1", "--seconds", "3600", "--data-dir", data});
  ASSERT_EQ(r.code, 0) << r.err.substr(0, 2000);
  const BotLog bot(r.err);
  ASSERT_FALSE(bot.ends.empty()) << r.err.substr(0, 2000);
  EXPECT_TRUE(bot.ClockGrows());
  EXPECT_GT(bot.WonAt(6), 0) << "the first act is won within the hour";
  EXPECT_GE(bot.Defeats(), 1) << "a person loses now and then";
  const int last = LastLevel(Prefs(data));
  EXPECT_GE(last, 6);
  EXPECT_LT(last, 36) << "the campaign takes a human-like player more than an hour";
  EXPECT_TRUE(bot.rewardsBeforeSecondPage < 0 || bot.rewardsBeforeSecondPage >= 2)
      << "the first second-page gun comes after the second act, not " << bot.rewardsBeforeSecondPage;
}

// The human-like bot's limits come from a generator of its own seeded from --seed: the same seed plays
// the same run (in either spelling of the mode), another seed another one; the frame-perfect bot's run
// for the same seed differs from both.
TEST_F(BinaryTest, TheHumanLikeBotPlaysTheSameRunForTheSameSeed) {
  auto lines = [&](const std::vector<std::string>& mode, const char* seed, const char* store) {
    std::vector<std::string> args = {"--headless",          "--seed", seed, "--seconds", "240", "--data-dir",
                                     (dir / store).string()};
    args.insert(args.end(), mode.begin(), mode.end());
    RunResult r = Run(args);
    EXPECT_EQ(r.code, 0) << r.err.substr(0, 2000);
    std::string kept;
    std::istringstream log(r.err);
    for (std::string line; std::getline(log, line);)
      if (line.rfind("autoplay: at ", 0) == 0) kept += line + "\n";
    return kept;
  };
  const std::string first = lines({"--autoplay=human"}, "3", "a");
  ASSERT_NE(first, "") << "runs ended in four minutes";
  EXPECT_EQ(lines({"--autoplay", "human"}, "3", "b"), first);
  EXPECT_NE(lines({"--autoplay=human"}, "4", "c"), first);
  EXPECT_NE(lines({"--autoplay"}, "3", "d"), first);
}
