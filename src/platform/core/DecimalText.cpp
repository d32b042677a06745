#include "platform/core/DecimalText.h"

#include <charconv>
#include <cmath>

// clang 14's libc++ (the browser build) has no floating-point std::from_chars: there the text is checked
// here and converted by strtod, which reads the same digits the same way in the "C" locale the game runs in.
#if !defined(__cpp_lib_to_chars)
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <string>

namespace {
bool IsDecimal(std::string_view text) {
  size_t i = 0;
  const auto digits = [&] {
    const size_t from = i;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
    return i - from;
  };
  if (i < text.size() && text[i] == '-') ++i;
  size_t mantissa = digits();
  if (i < text.size() && text[i] == '.') {
    ++i;
    mantissa += digits();
  }
  if (mantissa == 0) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    if (digits() == 0) return false;
  }
  return i == text.size();
}
}  // namespace
#endif

std::optional<double> DecimalText::ToDouble(std::string_view text) {
  double value = 0;
#if defined(__cpp_lib_to_chars)
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
#else
  if (!IsDecimal(text)) return std::nullopt;
  const std::string copy(text);
  errno = 0;
  value = std::strtod(copy.c_str(), nullptr);
  if (errno == ERANGE) return std::nullopt;
#endif
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}
