#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/services/DateTime.h"

// The device's local date and time, with a fixed text form that survives a round trip through the
// preferences store, and calendar arithmetic on wall-clock values.
//
// Differences are taken between wall-clock readings as they stand: a day is always 86400 seconds, so a
// daylight-saving shift between two readings moves the difference by the shift, as the wall clock did.
class LocalClock {
 public:
  // The current local date and time, or the override when one is set.
  static DateTime Now();
  // Tests fix the clock with a value; std::nullopt goes back to the system clock.
  static void SetOverride(std::optional<DateTime> now);
  // The clock starts at `start` and then runs with `elapsedSeconds` (seconds since this call, whole
  // seconds counted): real time in a window, game time in a headless run (--clock). An override set
  // later wins; an empty function goes back to the system clock.
  static void StartAt(const DateTime& start, std::function<double()> elapsedSeconds);

  // "YYYY-MM-DD HH:MM:SS", 24-hour, zero-padded, e.g. "2026-12-23 05:25:26". Round-trips through Parse
  // for every valid date-time of years 1 to 9999.
  static std::string ToText(const DateTime& value);
  // Exactly ToText's form: nothing before or after it, every field in range (29 February only in leap
  // years). Anything else gives std::nullopt.
  static std::optional<DateTime> Parse(std::string_view text);

  // Whether every field is in range for its month and year.
  static bool IsValid(const DateTime& value);
  static bool IsLeapYear(int year);
  static int DaysInMonth(int year, int month);

  // to − from in seconds (negative when `to` is earlier).
  static std::int64_t SecondsBetween(const DateTime& from, const DateTime& to);
  // Whole days of to − from, truncated toward zero: 23:59:59 later is 0 days, 24:00:00 later is 1,
  // 23:59:59 earlier is 0, 24:00:00 earlier is −1.
  static std::int64_t DaysBetween(const DateTime& from, const DateTime& to);
  // Shifted by whole days or by seconds (either sign), carrying across month, year and leap days.
  static DateTime AddDays(const DateTime& value, std::int64_t days);
  static DateTime AddSeconds(const DateTime& value, std::int64_t seconds);

  // A span of seconds as "[-][d.]hh:mm:ss": "00:00:59", "1.01:01:01", "-2.00:00:00".
  static std::string SpanToText(std::int64_t seconds);
};
