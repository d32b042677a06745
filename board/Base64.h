#pragma once

#include <optional>
#include <string>
#include <string_view>

// Records are kept in a text column as base64 (RFC 4648, padded), so both databases store them with the
// same plain SQL.
class Base64 {
 public:
  static std::string Encode(std::string_view bytes);
  // Empty optional for text that is not base64.
  static std::optional<std::string> Decode(std::string_view text);
};
