/*
 * Decodes plain values from a byte view through one cursor that every read advances. Each read
 * asks Need for its bytes first, and one refusal makes all later ones refuse, leaving the cursor
 * where it is.
 */
#include "platform/record/ByteReader.h"

#include <cstring>

bool ByteReader::Need(size_t count) {
  // Subtracting from the size cannot wrap, as at_ never passes it; at_ + count could overflow for
  // a huge length read by Text.
  if (!ok_ || bytes_.size() - at_ < count) {
    ok_ = false;
    return false;
  }
  return true;
}

uint64_t ByteReader::Varint() {
  uint64_t value = 0;
  for (int shift = 0; shift < 64; shift += 7) {
    if (!Need(1)) return 0;
    const uint8_t b = uint8_t(bytes_[at_++]);
    value |= uint64_t(b & 0x7f) << shift;
    if ((b & 0x80) == 0) return value;
  }
  ok_ = false;
  return 0;
}

int64_t ByteReader::Signed() {
  const uint64_t v = Varint();
  // Undoes the zig-zag: 5 gives 2 ^ -1 = -3, and 4 gives 2 ^ 0 = 2.
  return int64_t(v >> 1) ^ -int64_t(v & 1);
}

uint8_t ByteReader::Byte() {
  if (!Need(1)) return 0;
  return uint8_t(bytes_[at_++]);
}

uint64_t ByteReader::Fixed64() {
  if (!Need(8)) return 0;
  uint64_t value = 0;
  for (int i = 0; i < 8; ++i) value |= uint64_t(uint8_t(bytes_[at_ + size_t(i)])) << (8 * i);
  at_ += 8;
  return value;
}

float ByteReader::Float() {
  if (!Need(4)) return 0;
  uint32_t bits = 0;
  for (int i = 0; i < 4; ++i) bits |= uint32_t(uint8_t(bytes_[at_ + size_t(i)])) << (8 * i);
  at_ += 4;
  float value = 0;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

std::string ByteReader::Text() {
  const uint64_t size = Varint();
  if (!Need(size_t(size))) return "";
  std::string text(bytes_.substr(at_, size_t(size)));
  at_ += size_t(size);
  return text;
}
