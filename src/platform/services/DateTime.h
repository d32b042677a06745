#pragma once

#include <compare>

// A local civil date and time to the second, as the device's wall clock shows it (no time zone, no
// daylight-saving information). Fields are plain numbers: month 1..12, day 1..31, hour 0..23, minute and
// second 0..59. Ordering compares field by field, which is chronological for valid values.
// LocalClock makes, checks, shifts and formats these.
struct DateTime {
  int year = 1970;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;

  friend auto operator<=>(const DateTime&, const DateTime&) = default;
};
