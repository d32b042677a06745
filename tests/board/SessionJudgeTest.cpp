// The chain rule on its own: what a replayed session must show to continue its player's verified chain.
#include <gtest/gtest.h>

#include "SessionJudge.h"

using nlohmann::json;

namespace {
// Wraps a report as a finished replay, so the judge's rules are tested without running a verifier.
SessionVerifier::Result Replayed(json report) {
  SessionVerifier::Result r;
  r.verdict = SessionVerifier::Verdict::Replayed;
  r.report = std::move(report);
  return r;
}
// Only the clocks vary; the stores (gold 3 to 9) and the two runs are fixed, and the expectations
// below rely on those values.
json Report(const std::string& start, const std::string& end) {
  return {{"start_store", {{"PREF_GOLD", 3}}},
          {"store", {{"PREF_GOLD", 9}}},
          {"clock_start", start},
          {"clock_end", end},
          {"runs", json::array({{{"score", 70}, {"level", 2}}, {{"score", 90}, {"level", 3}}})}};
}
}  // namespace

TEST(SessionJudge, ChainsOnStoreAndClock) {
  struct Case {
    const char* what;
    json report;
    // End clock of the player's previous session; empty where the case sets no such bound.
    std::string chainClock;
    const char* code;  // "" = verified
  };
  // Equals the start store in Report, so a refusal in the table comes from the clocks or the
  // report's shape, not the store.
  const std::string chain = R"({"PREF_GOLD":3})";
  json noRuns = Report("2020-01-01 10:00:00", "2020-01-01 10:10:00");
  noRuns.erase("runs");
  // The start clock lacks its seconds.
  json badClock = Report("2020-01-01 10:00", "2020-01-01 10:10:00");
  const Case cases[] = {
      {"continues the chain", Report("2020-01-01 10:00:00", "2020-01-01 10:10:00"), "2020-01-01 09:00:00",
       ""},
      {"starts in the second the last ended", Report("2020-01-01 09:00:00", "2020-01-01 10:10:00"),
       "2020-01-01 09:00:00", ""},
      {"starts a second before the last ended", Report("2020-01-01 08:59:59", "2020-01-01 10:10:00"),
       "2020-01-01 09:00:00", "clock_not_after_previous"},
      {"ends before it starts", Report("2020-01-01 10:00:00", "2020-01-01 09:59:59"), "", "clock_backwards"},
      {"ends after the latest clock", Report("2020-01-01 10:00:00", "2030-01-01 00:00:01"), "",
       "clock_in_future"},
      {"has no runs list", noRuns, "", "invalid_report"},
      {"has a clock of another shape", badClock, "", "invalid_report"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The latest allowed clock is passed in as a fixed time, so 00:00:01 is one second too late
    // whatever the day the test runs.
    auto o = SessionJudge::Judge(Replayed(c.report), chain, c.chainClock, "2030-01-01 00:00:00");
    EXPECT_EQ(o.code, c.code);
    EXPECT_EQ(o.verified, std::string(c.code).empty());
    if (o.verified) {
      // The better of the runs scoring 70 and 90, with that run's level.
      EXPECT_EQ(o.bestScore, 90);
      EXPECT_EQ(o.bestLevel, 3);
      EXPECT_EQ(json::parse(o.endStore), json({{"PREF_GOLD", 9}}));
      EXPECT_EQ(o.endClock, "2020-01-01 10:10:00");
    }
  }
  // The chain holds 2 gold but the session starts with 3; its clocks are valid, leaving the store
  // as the only mismatch.
  auto forged = SessionJudge::Judge(Replayed(Report("2020-01-01 10:00:00", "2020-01-01 10:10:00")),
                                    R"({"PREF_GOLD":2})", "", "2030-01-01 00:00:00");
  EXPECT_EQ(forged.code, "store_mismatch");
}
