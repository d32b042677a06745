/*
 * Appends values to one string in call order, with no type tags, so a reader must make the
 * matching calls in the same order.
 */
#include "platform/record/ByteWriter.h"

#include <cstring>

void ByteWriter::Varint(uint64_t value) {
  // 300 becomes 0xAC 0x02: its low seven bits with the continuation bit, then 300 >> 7.
  while (value >= 0x80) {
    bytes_.push_back(char(uint8_t(value) | 0x80));
    value >>= 7;
  }
  bytes_.push_back(char(uint8_t(value)));
}

void ByteWriter::Signed(int64_t value) {
  Varint((uint64_t(value) << 1) ^ uint64_t(value >> 63));
}

void ByteWriter::Fixed64(uint64_t value) {
  for (int i = 0; i < 8; ++i) bytes_.push_back(char(uint8_t(value >> (8 * i))));
}

void ByteWriter::Float(float value) {
  uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  for (int i = 0; i < 4; ++i) bytes_.push_back(char(uint8_t(bits >> (8 * i))));
}

void ByteWriter::Text(std::string_view text) {
  Varint(text.size());
  bytes_.append(text);
}
