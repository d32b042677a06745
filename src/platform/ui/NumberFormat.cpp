#include "platform/ui/NumberFormat.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

std::string FormatFixed(float value, int decimals) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  decimals = std::clamp(decimals, 0, 9);
  int64_t scale = 1;
  for (int i = 0; i < decimals; ++i) scale *= 10;
  // The float's exact value, scaled and rounded half away from zero (std::round) in long double.
  const long double scaled = std::round(static_cast<long double>(value) * static_cast<long double>(scale));
  const bool negative = scaled < 0;
  const long double magnitude = negative ? -scaled : scaled;
  // Beyond 2^63 the fraction no longer matters; print through the long double.
  if (magnitude >= 9.2e18L) {
    std::string digits(64, '\0');
    int n = std::snprintf(digits.data(), digits.size(), "%.*Lf", decimals, static_cast<long double>(value));
    digits.resize(static_cast<size_t>(std::max(n, 0)));
    return digits;
  }
  const uint64_t units = static_cast<uint64_t>(magnitude);
  std::string out = negative && units != 0 ? "-" : "";
  out += std::to_string(units / static_cast<uint64_t>(scale));
  if (decimals > 0) {
    std::string fraction = std::to_string(units % static_cast<uint64_t>(scale));
    out += '.';
    out.append(static_cast<size_t>(decimals) - fraction.size(), '0');
    out += fraction;
  }
  return out;
}
