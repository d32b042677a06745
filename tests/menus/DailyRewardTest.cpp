/*
 * Starts the whole game under a fixed clock with a chosen calendar state, then checks the panel,
 * the tile looks, the stored values and the gold. The due gift is worked out during the start, so
 * both clock and stored state must be in place before it. Tests that need a second start reuse the
 * same GameDataDir and let the first game go out of scope beforehand, so the state passes through
 * the store.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gameflow/PointController.h"
#include "menus/CountingLabel.h"
#include "menus/DailyRewardController.h"
#include "menus/DailyRewardMenuItem.h"
#include "menus/MainMenuControl.h"
#include "platform/core/Log.h"
#include "platform/ui/Image.h"
#include "scenes/DailyRewardPanel.h"
#include "support/LaunchedGame.h"
#include "support/LogExpectations.h"

namespace {

constexpr DateTime kNoon{2026, 12, 20, 12, 0, 0};
const char* const kTime = "LAST_DAILY_REWARD_TIME";
// Holds how many days of the current set have been given, which is also the index of the next
// tile: 2 makes the third tile today's.
const char* const kDay = "LAST_DAILY_REWARD_ID";
// Index of the current set. It moves on as soon as a set's last day is given, and a value equal to
// the number of sets means none is left.
const char* const kSet = "LAST_DAILY_REWARD_SET";

// The clock fixed at a moment for the test; the system clock again afterwards.
struct FixedClock {
  // Declare the clock before the game: locals are destroyed in reverse order, so the game also
  // shuts down under the fixed time.
  explicit FixedClock(DateTime at) { LocalClock::SetOverride(at); }
  ~FixedClock() { LocalClock::SetOverride(std::nullopt); }
  void Set(DateTime at) { LocalClock::SetOverride(at); }
};

// The look each tile of the shown set has: 'T' taken, 'C' today, 'F' to come, '?' none or several.
std::string Looks(LaunchedGame& g) {
  std::string looks;
  const DailyRewardSet* set = DailyRewardController::instance->ActiveRewardSet;
  if (!set) return "<no set>";
  for (const DailyReward& day : set->DailyReward) {
    const DailyRewardMenuItem* item = day.MenuItem.get();
    if (!item) return "<no tile>";
    const bool taken = item->TakenReward->activeSelf(), current = item->CurrentReward->activeSelf(),
               future = item->FutureReward->activeSelf();
    // The three flags add up as integers and exactly one must be set; a tile both taken and
    // current sums to 2 and gives '?'.
    looks += taken + current + future != 1 ? '?' : taken ? 'T' : current ? 'C' : 'F';
  }
  (void)g;
  return looks;
}

// A start of the game with the calendar's stored state as given.
struct Stored {
  std::string time;
  int day = 0;
  int set = 0;
};

std::unique_ptr<LaunchedGame> Start(const GameDataDir& dir, const Stored& stored) {
  return std::make_unique<LaunchedGame>(dir, [&] {
    // All three keys are written, so no part of the calendar state is left to the game's defaults.
    PlayerPrefs::SetString(kTime, stored.time);
    PlayerPrefs::SetInt(kDay, stored.day);
    PlayerPrefs::SetInt(kSet, stored.set);
  });
}

TEST(DailyReward, TheFirstStartShowsNothingAndTheNextOneAMinuteLaterGivesDayOneAndStoresItAtOnce) {
  GameDataDir dir("daily_first");
  FixedClock clock(kNoon);
  {
    LaunchedGame first(dir);
    EXPECT_FALSE(first.Shown(DailyRewardPanel::kPanel));
    // The first start stores a moment one day back, which makes the first gift due at the next
    // start.
    EXPECT_EQ(PlayerPrefs::GetString(kTime, ""), "2026-12-19 12:00:00");
    EXPECT_EQ(PlayerPrefs::GetInt(kDay, -1), -1);  // nothing given, nothing stored
  }
  clock.Set(LocalClock::AddSeconds(kNoon, 60));
  LaunchedGame second(dir);
  ASSERT_TRUE(second.Shown(DailyRewardPanel::kPanel));
  // From 12:00 on the 19th to 12:01 on the 20th is one day and one minute, logged as
  // days.hours:minutes:seconds.
  EXPECT_TRUE(Log::Contains("Daily Reward Diff : 1.00:01:00"));
  EXPECT_EQ(Looks(second), "CFFFFFF");
  EXPECT_EQ(second.TextOf(
                DailyRewardController::instance->RewardSets[0].DailyReward[0].MenuItem->txtDay->gameObject()),
            "DAY 1");
  // Stored before the claim: leaving without claiming does not offer the gift again.
  EXPECT_EQ(PlayerPrefs::GetInt(kDay, -1), 1);
  EXPECT_EQ(PlayerPrefs::GetString(kTime, ""), "2026-12-20 12:01:00");
  const int gold = PointController::instance->GetGold();
  ASSERT_TRUE(second.ui().Click(DailyRewardPanel::kClaim));
  EXPECT_FALSE(second.Shown(DailyRewardPanel::kPanel));
  EXPECT_EQ(PointController::instance->GetGold(), gold + 25);
  // The main panel's gold counts up to the new purse instead of jumping.
  const std::string& chip = MainMenuControl::instance->txtGold->text;
  // `chip` refers to the label's own text, so each check below reads what is shown at that moment.
  EXPECT_EQ(chip, std::to_string(gold));
  second.t.StepSeconds(CountingLabel::kSeconds / 2);
  EXPECT_GT(std::stoi(chip), gold);
  EXPECT_LT(std::stoi(chip), gold + 25);
  // The extra 0.05 s keeps frame rounding from ending the wait just before the count does.
  second.t.StepSeconds(CountingLabel::kSeconds / 2 + 0.05f);
  EXPECT_EQ(chip, std::to_string(gold + 25));
}

TEST(DailyReward, AGiftIsDueAWholeDayAfterThePreviousOneNotAMinuteSooner) {
  struct Case {
    int secondsLater;
    bool shown;
  };
  // One minute short of a day is too early, exactly 24 hours is enough, and a clock set back by an
  // hour gives nothing.
  for (const Case c : {Case{23 * 3600 + 59 * 60, false}, Case{24 * 3600, true}, Case{-3600, false}}) {
    SCOPED_TRACE(c.secondsLater);
    GameDataDir dir("daily_due");
    FixedClock clock(LocalClock::AddSeconds(kNoon, c.secondsLater));
    auto g = Start(dir, {"2026-12-20 12:00:00", 2, 0});
    EXPECT_EQ(g->Shown(DailyRewardPanel::kPanel), c.shown);
    EXPECT_EQ(PlayerPrefs::GetInt(kDay, -1), c.shown ? 3 : 2);
    if (c.shown) {
      EXPECT_EQ(Looks(*g), "TTCFFFF");
    }
  }
}

TEST(DailyReward, TheLastDayOfASetShowsEveryEarlierDayTakenThenTheNextSetBegins) {
  GameDataDir dir("daily_last");
  FixedClock clock(kNoon);
  {
    // More than two days have passed, yet a single gift is given: the stored 6 leads to the
    // seventh tile and no further.
    auto g = Start(dir, {"2026-12-18 08:00:00", 6, 0});
    ASSERT_TRUE(g->Shown(DailyRewardPanel::kPanel));
    EXPECT_EQ(Looks(*g), "TTTTTTC");
    EXPECT_TRUE(Log::Contains("Set bitti"));
    // The store already points at the first day of set 1 while the panel still shows set 0.
    EXPECT_EQ(PlayerPrefs::GetInt(kSet, -1), 1);
    EXPECT_EQ(PlayerPrefs::GetInt(kDay, -1), 0);
    // The seventh day is a gun day: it shows the gun and pays its amount as gold.
    const DailyReward& gunDay = DailyRewardController::instance->RewardSets[0].DailyReward[6];
    ASSERT_EQ(gunDay.Type, DailyReward::eRewardType::GUN);
    // Checked first because two null sprites would pass the comparison below.
    EXPECT_NE(gunDay.MenuItem->Icon->sprite, nullptr);
    EXPECT_EQ(gunDay.MenuItem->Icon->sprite, gunDay.GunIcon);
    const int gold = PointController::instance->GetGold();
    g->Tap("Return");
    EXPECT_FALSE(g->Shown(DailyRewardPanel::kPanel));
    EXPECT_EQ(PointController::instance->GetGold(), gold + gunDay.Amount);
  }
  // The gift above was stored at noon, so this is exactly the whole day the next one needs.
  clock.Set(LocalClock::AddDays(kNoon, 1));
  LaunchedGame next(dir);
  ASSERT_TRUE(next.Shown(DailyRewardPanel::kPanel));
  EXPECT_EQ(DailyRewardController::instance->ActiveRewardSet,
            &DailyRewardController::instance->RewardSets[1]);
  EXPECT_EQ(Looks(next), "CFFFFFF");
  EXPECT_EQ(next.TextOf(DailyRewardController::instance->ActiveReward->MenuItem->txtReward->gameObject()),
            "50");
}

TEST(DailyReward, AfterTheLastSetTheGameStartsWithoutThePanelForGood) {
  GameDataDir dir("daily_over");
  FixedClock clock(kNoon);
  // One past the last set index, taken from the content so the test follows its size.
  const int sets = int(LaunchedGame::Content().rewards->DailyRewardSets.size());
  auto g = Start(dir, {"2026-12-01 08:00:00", 0, sets});
  EXPECT_TRUE(Log::Contains("Tum setler verildi"));
  EXPECT_FALSE(g->Shown(DailyRewardPanel::kPanel));
  EXPECT_EQ(DailyRewardController::instance->ActiveRewardSet, nullptr);
  // Nothing was given, so the stored time stays as it was, although days have passed since.
  EXPECT_EQ(PlayerPrefs::GetString(kTime, ""), "2026-12-01 08:00:00");
}

TEST(DailyReward, AStoredDayOutsideTheSetOrATimeThatCannotBeReadStartsOverWithAWarning) {
  ExpectLogWarning("Daily reward: stored day 9 is outside the set of 7 days; starting the set over");
  FixedClock clock(kNoon);
  {
    GameDataDir dir("daily_bad_day");
    // A set of 7 days allows stored days 0 to 6. For 9 the count restarts at 0, so day one is
    // given and 1 is stored.
    auto g = Start(dir, {"2026-12-18 08:00:00", 9, 0});
    ASSERT_TRUE(g->Shown(DailyRewardPanel::kPanel));
    EXPECT_EQ(Looks(*g), "CFFFFFF");
    EXPECT_EQ(PlayerPrefs::GetInt(kDay, -1), 1);
    EXPECT_EQ(Log::Count("Daily reward: stored day 9 is outside the set of 7 days; starting the set over"),
              1);
  }
  {
    GameDataDir dir("daily_bad_time");
    // An unreadable time is handled like a first start: the moment one day back is stored and no
    // gift is shown, but the stored day 3 is kept.
    auto g = Start(dir, {"yesterday", 3, 0});
    EXPECT_FALSE(g->Shown(DailyRewardPanel::kPanel));
    EXPECT_EQ(PlayerPrefs::GetString(kTime, ""), "2026-12-19 12:00:00");
    EXPECT_EQ(PlayerPrefs::GetInt(kDay, -1), 3);
    ExpectLogWarning("Daily reward: stored time 'yesterday' cannot be read; starting over");
  }
}

}  // namespace
