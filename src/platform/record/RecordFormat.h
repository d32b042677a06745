#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The framing of a session record file (docs/records.md):
//
//   file  = "FLSHREC\n" (8 bytes), version (u32 little-endian), block*
//   block = "BK", kind (1 byte: 'H' header, 'F' frames, 'E' end), 0, index (u32), raw size (u32),
//           packed size (u32), CRC-32 of the 16 bytes before it and the packed bytes (u32), packed bytes
//
// Packed bytes are zlib's deflate of the raw bytes. Blocks are numbered from 0 in file order; the first is
// the header, the last of a finished session the end marker. A session killed while writing leaves its
// whole blocks readable, the cut tail is ignored.
//
// kVersion changes with the format and with any change to the simulation that makes an old record play
// differently: a record of another version is refused, never replayed into a different game.
class RecordFormat {
 public:
  static constexpr std::string_view kMagic = "FLSHREC\n";
  static constexpr uint32_t kVersion = 4;
  static constexpr size_t kFileHeadSize = 12;
  static constexpr size_t kBlockHeadSize = 20;
  // No block of a real session comes near this (a second of frames is a few hundred bytes): a forged size
  // cannot make a reader allocate more.
  static constexpr uint32_t kMaxRawSize = 64u << 20;

  enum class BlockKind : char { Header = 'H', Frames = 'F', End = 'E' };

  // The file's first 12 bytes.
  static std::string FileHead(uint32_t version = kVersion);
  // One whole block: head and packed bytes.
  static std::string EncodeBlock(BlockKind kind, uint32_t index, std::string_view raw);
};
