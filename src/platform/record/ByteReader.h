#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Reads what ByteWriter wrote. Reading past the end, an overlong varint or a string longer than what is
// left marks the reader failed: every later read answers 0 or "", and ok() turns false, so a decoder can
// read a whole structure and check once.
class ByteReader {
 public:
  explicit ByteReader(std::string_view bytes) : bytes_(bytes) {}

  uint64_t Varint();
  int64_t Signed();
  uint8_t Byte();
  uint64_t Fixed64();
  float Float();
  std::string Text();

  bool ok() const { return ok_; }
  bool atEnd() const { return at_ >= bytes_.size(); }
  // Marks the reader failed (a decoder found a value out of range).
  void Fail() { ok_ = false; }

 private:
  bool Need(size_t count);
  std::string_view bytes_;
  size_t at_ = 0;
  bool ok_ = true;
};
