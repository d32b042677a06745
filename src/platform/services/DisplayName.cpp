/*
 * Tests a name's length, then its characters, then its spaces, and returns the sentence for the
 * first rule broken.
 */
#include "platform/services/DisplayName.h"

namespace {
bool Allowed(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
         c == '.' || c == ' ';
}
}  // namespace

std::string DisplayName::Problem(std::string_view name, int minLength, int maxLength) {
  const auto length = static_cast<long>(name.size());
  if (length < minLength || length > maxLength) {
    return "a name has " + std::to_string(minLength) + " to " + std::to_string(maxLength) + " characters";
  }
  for (char c : name) {
    if (!Allowed(c)) return "a name has only letters, digits, spaces, '_', '-' and '.'";
  }
  // front() and back() need a non-empty name, which the length test guarantees as long as
  // minLength is at least 1.
  if (name.front() == ' ' || name.back() == ' ' || name.find("  ") != std::string_view::npos) {
    return "a name neither starts nor ends with a space, nor has two in a row";
  }
  return "";
}
