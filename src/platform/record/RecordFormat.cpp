/*
 * Builds the file head and single blocks as byte strings in memory. EncodeBlock compresses first,
 * because the block head carries the packed size and the checksum covers both; the caller supplies
 * the index.
 */
#include "platform/record/RecordFormat.h"

#include <zlib.h>

namespace {
void PutU32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(char(uint8_t(v >> (8 * i))));
}
}  // namespace

std::string RecordFormat::FileHead(uint32_t version) {
  std::string out(kMagic);
  PutU32(out, version);
  return out;
}

std::string RecordFormat::EncodeBlock(BlockKind kind, uint32_t index, std::string_view raw) {
  // Worst-case size, so the output has room; compress2 replaces it with the length used, and the
  // resize trims to that.
  uLongf packedSize = compressBound(uLong(raw.size()));
  std::string packed(packedSize, '\0');
  // Level 6: a second of frames packs in well under a millisecond, and much smaller than at level 1.
  compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(raw.data()),
            uLong(raw.size()), 6);
  packed.resize(packedSize);
  std::string out = "BK";
  out.push_back(char(kind));
  out.push_back('\0');
  PutU32(out, index);
  PutU32(out, uint32_t(raw.size()));
  PutU32(out, uint32_t(packed.size()));
  // out holds the 2 + 1 + 1 + 4 + 4 + 4 bytes of the head so far; appending to it earlier would
  // change the checksum.
  uLong crc = crc32(0, reinterpret_cast<const Bytef*>(out.data()), uInt(out.size()));
  crc = crc32(crc, reinterpret_cast<const Bytef*>(packed.data()), uInt(packed.size()));
  PutU32(out, uint32_t(crc));
  out += packed;
  return out;
}
