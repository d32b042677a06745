/*
 * Supplies the current local date and time and does calendar arithmetic on it. Now takes the first
 * source that is set: the fixed override, then the started clock, then the system's local time.
 * Arithmetic turns a DateTime into seconds since 1970 and back, treating the wall-clock reading as
 * it stands, so daylight-saving changes neither add nor remove an hour. The override and the
 * started clock are process-wide state, cleared through the ProcessState registration at the end.
 */
#include "platform/services/LocalClock.h"
#include "platform/core/ProcessState.h"

#include <cstdio>
#include <ctime>
#include <utility>

namespace {

std::optional<DateTime> g_override;
// A clock started at a given moment (--clock): the start, the running seconds, and their reading at the
// start.
std::optional<DateTime> g_start;
std::function<double()> g_elapsed;
double g_elapsedAtStart = 0;

constexpr std::int64_t kSecondsPerDay = 86400;

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's days_from_civil).
std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
  // Years are counted from March, so January and February belong to the year before and a leap day
  // falls at the very end. For 2024-02-29, y becomes 2023, era 5, yoe 23, doy 365 and doe 8765,
  // which gives day 19782.
  y -= m <= 2 ? 1 : 0;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t yoe = y - era * 400;                                   // [0, 399]
  const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;  // [0, 365]
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;           // [0, 146096]
  return era * 146097 + doe - 719468;
}

// The inverse of DaysFromCivil.
void CivilFromDays(std::int64_t z, int& year, int& month, int& day) {
  z += 719468;
  // Division truncates toward zero, so a negative z is shifted by 146096 first to round the era
  // down; doe then stays within 0 to 146096. Day 19782 gives era 5, doe 8765, yoe 23, doy 365 and
  // mp 11, which leads back to 2024-02-29.
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const std::int64_t doe = z - era * 146097;
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
}

// Seconds since 1970-01-01 00:00:00 of the same wall-clock reading (no time zone applied).
std::int64_t ToCivilSeconds(const DateTime& v) {
  return DaysFromCivil(v.year, v.month, v.day) * kSecondsPerDay + v.hour * 3600 + v.minute * 60 + v.second;
}

DateTime FromCivilSeconds(std::int64_t s) {
  std::int64_t days = s / kSecondsPerDay;
  std::int64_t rest = s % kSecondsPerDay;
  // Before 1970 the remainder is negative, so a day is borrowed to keep the time of day in range:
  // -1 becomes day -1 with 86399 seconds, which is 1969-12-31 23:59:59.
  if (rest < 0) {
    rest += kSecondsPerDay;
    days -= 1;
  }
  DateTime v;
  CivilFromDays(days, v.year, v.month, v.day);
  v.hour = static_cast<int>(rest / 3600);
  v.minute = static_cast<int>(rest / 60 % 60);
  v.second = static_cast<int>(rest % 60);
  return v;
}

// Reads exactly `count` decimal digits at text[pos].
bool ReadDigits(std::string_view text, std::size_t pos, std::size_t count, int& out) {
  // The caller must make sure that pos + count lies within the text, as no bounds are checked
  // here. On a non-digit, signs and spaces included, `out` keeps its old value.
  int value = 0;
  for (std::size_t i = pos; i < pos + count; ++i) {
    const char c = text[i];
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  out = value;
  return true;
}

}  // namespace

DateTime LocalClock::Now() {
  if (g_override) return *g_override;
  if (g_start && g_elapsed) {
    const double seconds = g_elapsed() - g_elapsedAtStart;
    // Whole seconds only: 2.9 elapsed seconds add 2. A reading below the one taken at the start
    // adds 0, so the clock never shows a time before its start.
    return AddSeconds(*g_start, seconds > 0 ? static_cast<std::int64_t>(seconds) : 0);
  }
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  if (localtime_r(&now, &local) == nullptr) return FromCivilSeconds(now);  // no zone data: UTC
  // A leap second (tm_sec 60) is folded into the minute's last second so the value stays valid.
  return DateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                  local.tm_hour,        local.tm_min,     local.tm_sec > 59 ? 59 : local.tm_sec};
}

void LocalClock::SetOverride(std::optional<DateTime> now) {
  g_override = now;
}

void LocalClock::StartAt(const DateTime& start, std::function<double()> elapsedSeconds) {
  g_start = start;
  g_elapsed = std::move(elapsedSeconds);
  // Taken after the function is stored, so that Now counts from this moment and not from the
  // function's own zero. With an empty function the start is dropped again, and Now falls through
  // to the system time.
  g_elapsedAtStart = g_elapsed ? g_elapsed() : 0;
  if (!g_elapsed) g_start.reset();
}

std::string LocalClock::ToText(const DateTime& v) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", v.year, v.month, v.day, v.hour,
                v.minute, v.second);
  return buffer;
}

std::optional<DateTime> LocalClock::Parse(std::string_view text) {
  // "YYYY-MM-DD HH:MM:SS"
  if (text.size() != 19) return std::nullopt;
  // The length check above makes these fixed positions, and those read by ReadDigits, safe to
  // index.
  if (text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' || text[16] != ':') {
    return std::nullopt;
  }
  DateTime v;
  if (!ReadDigits(text, 0, 4, v.year) || !ReadDigits(text, 5, 2, v.month) || !ReadDigits(text, 8, 2, v.day) ||
      !ReadDigits(text, 11, 2, v.hour) || !ReadDigits(text, 14, 2, v.minute) ||
      !ReadDigits(text, 17, 2, v.second)) {
    return std::nullopt;
  }
  // Digits alone would let through dates such as 2023-02-29 or an hour of 24.
  if (!IsValid(v)) return std::nullopt;
  return v;
}

bool LocalClock::IsLeapYear(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int LocalClock::DaysInMonth(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // A month outside 1 to 12 has 0 days, which also keeps the table index in range. February has 29
  // days in 2000 and 2024 but 28 in 1900.
  if (month < 1 || month > 12) return 0;
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

bool LocalClock::IsValid(const DateTime& v) {
  // The year limits match the four digits that ToText writes and Parse reads. The month is tested
  // before DaysInMonth is asked about the day.
  return v.year >= 1 && v.year <= 9999 && v.month >= 1 && v.month <= 12 && v.day >= 1 &&
         v.day <= DaysInMonth(v.year, v.month) && v.hour >= 0 && v.hour <= 23 && v.minute >= 0 &&
         v.minute <= 59 && v.second >= 0 && v.second <= 59;
}

std::int64_t LocalClock::SecondsBetween(const DateTime& from, const DateTime& to) {
  return ToCivilSeconds(to) - ToCivilSeconds(from);
}

std::int64_t LocalClock::DaysBetween(const DateTime& from, const DateTime& to) {
  // So 47 hours count as 1 day, -47 hours as -1, and anything under 24 hours either way as 0, even
  // across midnight.
  return SecondsBetween(from, to) / kSecondsPerDay;  // integer division truncates toward zero
}

DateTime LocalClock::AddDays(const DateTime& value, std::int64_t days) {
  // The time of day is kept and months roll over: 2024-01-31 21:30:00 plus 1 day is 2024-02-01
  // 21:30:00. A negative count goes back.
  return FromCivilSeconds(ToCivilSeconds(value) + days * kSecondsPerDay);
}

DateTime LocalClock::AddSeconds(const DateTime& value, std::int64_t seconds) {
  return FromCivilSeconds(ToCivilSeconds(value) + seconds);
}

std::string LocalClock::SpanToText(std::int64_t seconds) {
  const bool negative = seconds < 0;
  // Magnitude as unsigned so the most negative value does not overflow.
  const std::uint64_t magnitude =
      negative ? static_cast<std::uint64_t>(-(seconds + 1)) + 1 : static_cast<std::uint64_t>(seconds);
  // The day part is written only when it is not zero: 93784 seconds give "1.02:03:04", and -5
  // gives "-00:00:05".
  const std::uint64_t days = magnitude / kSecondsPerDay;
  const std::uint64_t rest = magnitude % kSecondsPerDay;
  char buffer[64];
  if (days > 0) {
    std::snprintf(buffer, sizeof buffer, "%s%llu.%02llu:%02llu:%02llu", negative ? "-" : "",
                  static_cast<unsigned long long>(days), static_cast<unsigned long long>(rest / 3600),
                  static_cast<unsigned long long>(rest / 60 % 60),
                  static_cast<unsigned long long>(rest % 60));
  } else {
    std::snprintf(buffer, sizeof buffer, "%s%02llu:%02llu:%02llu", negative ? "-" : "",
                  static_cast<unsigned long long>(rest / 3600),
                  static_cast<unsigned long long>(rest / 60 % 60),
                  static_cast<unsigned long long>(rest % 60));
  }
  return buffer;
}

namespace {
// The check leaves out g_elapsedAtStart, because Now reads it only while both a start and an
// elapsed function are set.
[[maybe_unused]] const bool kRegistered = ProcessState::Register(
    "LocalClock override and start", ProcessState::Lifetime::Process,
    [] {
      g_override.reset();
      g_start.reset();
      g_elapsed = {};
      g_elapsedAtStart = 0;
    },
    [] { return !g_override && !g_start && !g_elapsed; });
}  // namespace
