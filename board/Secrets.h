#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Players' secrets and the board's identifiers. Tokens come from the kernel's random source (getrandom);
// the board stores only their SHA-256, so a copy of the database signs nobody in.
class Secrets {
 public:
  // 32 random bytes as 64 lowercase hex digits.
  static std::string NewToken();
  // A random positive identifier below 2^53 (exact in JavaScript numbers, spread evenly over a distributed
  // database's key range).
  static std::int64_t NewId();
  // SHA-256 of bytes as 64 lowercase hex digits.
  static std::string Sha256Hex(std::string_view bytes);
};
