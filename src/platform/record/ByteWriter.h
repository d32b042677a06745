#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Appends the record's plain values to a byte string (docs/records.md): unsigned integers as LEB128
// varints (7 bits a byte, low bits first), signed ones zig-zagged first, floats as their 4 IEEE bytes
// little-endian (so a replay reads back the very same bits), fixed 64-bit hashes little-endian, and
// strings as a varint length and their bytes.
class ByteWriter {
 public:
  void Varint(uint64_t value);
  void Signed(int64_t value);
  void Byte(uint8_t value) { bytes_.push_back(char(value)); }
  void Fixed64(uint64_t value);
  void Float(float value);
  void Text(std::string_view text);

  const std::string& bytes() const { return bytes_; }
  std::string& bytes() { return bytes_; }
  void Clear() { bytes_.clear(); }

 private:
  std::string bytes_;
};
