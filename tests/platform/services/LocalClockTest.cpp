#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

#include "platform/services/LocalClock.h"

// Failure messages show date-times as text.
void PrintTo(const DateTime& value, std::ostream* out) {
  *out << LocalClock::ToText(value);
}

namespace {

std::string Show(const DateTime& v) {
  return LocalClock::ToText(v);
}

TEST(LocalClock, TextRoundTripsForEveryKindOfDate) {
  struct Case {
    DateTime value;
    const char* text;
  };
  const Case cases[] = {
      {{2026, 12, 23, 5, 25, 26}, "2026-12-23 05:25:26"},
      {{2024, 2, 29, 12, 0, 0}, "2024-02-29 12:00:00"},     // leap day
      {{2000, 2, 29, 23, 59, 59}, "2000-02-29 23:59:59"},   // leap day of a 400-year
      {{2025, 12, 31, 23, 59, 59}, "2025-12-31 23:59:59"},  // last second of a year
      {{2026, 1, 1, 0, 0, 0}, "2026-01-01 00:00:00"},       // midnight of new year
      {{1970, 1, 1, 0, 0, 0}, "1970-01-01 00:00:00"},
      {{1, 1, 1, 0, 0, 0}, "0001-01-01 00:00:00"},
      {{9999, 12, 31, 23, 59, 59}, "9999-12-31 23:59:59"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(LocalClock::ToText(c.value), c.text);
    const auto parsed = LocalClock::Parse(c.text);
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(*parsed, c.value);
  }
}

TEST(LocalClock, ParseRejectsAnythingButTheExactForm) {
  const char* bad[] = {
      "",
      "2026-12-23",
      "2026-12-23 05:25",
      "2026-12-23 5:25:26",     // unpadded
      "2026-12-23T05:25:26",    // other separator
      " 2026-12-23 05:25:26",   // leading blank
      "2026-12-23 05:25:26 ",   // trailing blank
      "2026-12-23 05:25:26.5",  // fractions
      "12/23/2026 5:25:26 AM",  // another culture's form
      "2026-13-01 00:00:00",    // month 13
      "2026-00-10 00:00:00",    // month 0
      "2026-04-31 00:00:00",    // April has 30 days
      "2025-02-29 00:00:00",    // not a leap year
      "1900-02-29 00:00:00",    // century, not a leap year
      "2026-12-00 00:00:00",    // day 0
      "2026-12-23 24:00:00",    // hour 24
      "2026-12-23 23:60:00",    // minute 60
      "2026-12-23 23:59:60",    // second 60
      "0000-01-01 00:00:00",    // year 0
      "2026-1a-23 05:25:26",    // not a digit
      "+026-12-23 05:25:26",    // sign
  };
  for (const char* text : bad) {
    EXPECT_FALSE(LocalClock::Parse(text).has_value()) << '"' << text << '"';
  }
}

TEST(LocalClock, DifferencesCountWholeDaysTruncatedTowardZero) {
  struct Case {
    DateTime from;
    DateTime to;
    std::int64_t seconds;
    std::int64_t days;
  };
  const Case cases[] = {
      {{2026, 5, 1, 10, 0, 0}, {2026, 5, 2, 9, 59, 59}, 86399, 0},    // a second short of a day
      {{2026, 5, 1, 10, 0, 0}, {2026, 5, 2, 10, 0, 0}, 86400, 1},     // exactly a day
      {{2026, 5, 1, 10, 0, 0}, {2026, 5, 1, 10, 1, 0}, 60, 0},        // a minute
      {{2026, 1, 31, 12, 0, 0}, {2026, 2, 1, 12, 0, 0}, 86400, 1},    // across a month
      {{2025, 12, 31, 23, 0, 0}, {2026, 1, 1, 23, 0, 0}, 86400, 1},   // across a year
      {{2024, 2, 28, 0, 0, 0}, {2024, 3, 1, 0, 0, 0}, 2 * 86400, 2},  // leap February
      {{2025, 2, 28, 0, 0, 0}, {2025, 3, 1, 0, 0, 0}, 86400, 1},      // plain February
      {{2024, 1, 1, 0, 0, 0}, {2025, 1, 1, 0, 0, 0}, 366 * 86400, 366},
      {{2026, 5, 2, 10, 0, 0}, {2026, 5, 1, 10, 0, 1}, -86399, 0},   // clock set back under a day
      {{2026, 5, 2, 10, 0, 0}, {2026, 5, 1, 10, 0, 0}, -86400, -1},  // set back a day
      {{2026, 3, 3, 3, 3, 3}, {2026, 3, 3, 3, 3, 3}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Show(c.from) + " -> " + Show(c.to));
    EXPECT_EQ(LocalClock::SecondsBetween(c.from, c.to), c.seconds);
    EXPECT_EQ(LocalClock::DaysBetween(c.from, c.to), c.days);
  }
}

TEST(LocalClock, AddingCarriesAcrossMonthsYearsAndLeapDays) {
  struct Case {
    DateTime start;
    std::int64_t days;
    std::int64_t seconds;
    DateTime expected;
  };
  const Case cases[] = {
      {{2026, 1, 1, 8, 0, 0}, -1, 0, {2025, 12, 31, 8, 0, 0}},  // the first daily check: now minus a day
      {{2024, 2, 28, 8, 0, 0}, 1, 0, {2024, 2, 29, 8, 0, 0}},
      {{2024, 2, 29, 8, 0, 0}, 1, 0, {2024, 3, 1, 8, 0, 0}},
      {{2024, 3, 1, 0, 0, 0}, -1, 0, {2024, 2, 29, 0, 0, 0}},
      {{2023, 3, 1, 0, 0, 0}, -1, 0, {2023, 2, 28, 0, 0, 0}},
      {{2024, 2, 29, 0, 0, 0}, 365, 0, {2025, 2, 28, 0, 0, 0}},
      {{2026, 4, 30, 0, 0, 0}, 1, 0, {2026, 5, 1, 0, 0, 0}},
      {{2025, 12, 31, 23, 59, 59}, 0, 1, {2026, 1, 1, 0, 0, 0}},
      {{2026, 1, 1, 0, 0, 0}, 0, -1, {2025, 12, 31, 23, 59, 59}},
      {{2026, 6, 15, 12, 30, 0}, 0, 36 * 3600, {2026, 6, 17, 0, 30, 0}},
      {{1969, 12, 31, 23, 59, 59}, 0, 1, {1970, 1, 1, 0, 0, 0}},  // before the Unix epoch
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Show(c.start) + " + " + std::to_string(c.days) + " d " + std::to_string(c.seconds) + " s");
    const DateTime shifted = LocalClock::AddSeconds(LocalClock::AddDays(c.start, c.days), c.seconds);
    EXPECT_EQ(Show(shifted), Show(c.expected));
    EXPECT_EQ(LocalClock::SecondsBetween(c.start, shifted), c.days * 86400 + c.seconds);
  }
}

TEST(LocalClock, SpansReadAsDaysHoursMinutesSeconds) {
  EXPECT_EQ(LocalClock::SpanToText(0), "00:00:00");
  EXPECT_EQ(LocalClock::SpanToText(59), "00:00:59");
  EXPECT_EQ(LocalClock::SpanToText(86399), "23:59:59");
  EXPECT_EQ(LocalClock::SpanToText(86400), "1.00:00:00");
  EXPECT_EQ(LocalClock::SpanToText(90061), "1.01:01:01");
  EXPECT_EQ(LocalClock::SpanToText(-60), "-00:01:00");
  EXPECT_EQ(LocalClock::SpanToText(-2 * 86400), "-2.00:00:00");
  EXPECT_EQ(LocalClock::SpanToText(INT64_MIN), "-106751991167300.15:30:08");
}

TEST(LocalClock, TheOverrideFixesNowUntilCleared) {
  const DateTime fixed{2031, 7, 4, 5, 25, 26};
  LocalClock::SetOverride(fixed);
  EXPECT_EQ(LocalClock::Now(), fixed);
  EXPECT_EQ(LocalClock::Now(), fixed);
  LocalClock::SetOverride(std::nullopt);
  const DateTime now = LocalClock::Now();
  EXPECT_TRUE(LocalClock::IsValid(now)) << Show(now);
  EXPECT_NE(now, fixed);
  EXPECT_GE(now.year, 2024);
  EXPECT_EQ(LocalClock::Parse(LocalClock::ToText(now)), now);
}

}  // namespace

namespace {

TEST(LocalClock, AStartedClockRunsOnFromItsMomentInWholeSecondsAcrossMidnight) {
  double elapsed = 100;  // the running seconds already read 100 when the clock is started
  LocalClock::StartAt({2026, 12, 31, 23, 59, 58}, [&elapsed] { return elapsed; });
  EXPECT_EQ(LocalClock::Now(), (DateTime{2026, 12, 31, 23, 59, 58}));
  elapsed = 101.9;
  EXPECT_EQ(LocalClock::Now(), (DateTime{2026, 12, 31, 23, 59, 59}));
  elapsed = 102;
  EXPECT_EQ(LocalClock::Now(), (DateTime{2027, 1, 1, 0, 0, 0}));
  // An override still wins, and the started clock is back when it is lifted.
  LocalClock::SetOverride(DateTime{2020, 1, 1, 0, 0, 0});
  EXPECT_EQ(LocalClock::Now().year, 2020);
  LocalClock::SetOverride(std::nullopt);
  EXPECT_EQ(LocalClock::Now(), (DateTime{2027, 1, 1, 0, 0, 0}));
  LocalClock::StartAt({}, nullptr);
  EXPECT_GE(LocalClock::Now().year, 2024);
}

}  // namespace
