#pragma once

#include <optional>
#include <string_view>

// Decimal numbers in texts the player or a script writes (command-line values, input-script times).
class DecimalText {
 public:
  // The whole text as one finite decimal number, as std::from_chars reads it: an optional '-', digits
  // with an optional fraction and exponent ("12", "-0.5", ".25", "1e3"); no sign '+', no spaces, no hex,
  // no "inf" or "nan". Anything else, or a value out of the range of double, is nullopt.
  static std::optional<double> ToDouble(std::string_view text);
};
