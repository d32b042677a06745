#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/record/RecordEvent.h"
#include "platform/record/SessionHeader.h"
#include "platform/record/StateDigest.h"

// A session record read back (docs/records.md): the header, the frames of every whole block with the
// state digest the session had after each block's last frame, and whether the end marker is there.
// A record that cannot be trusted — another version, a block whose checksum fails or whose number is
// out of order before the last, bytes that do not decode — has an error saying where; a record cut at
// its tail (a killed session) reads up to its last whole block with complete false.
struct RecordContents {
  struct Block {
    uint64_t firstFrame = 0;
    std::vector<RecordFrame> frames;
    StateDigest digest;
  };
  uint32_t version = 0;
  SessionHeader header;
  std::vector<Block> blocks;
  bool complete = false;   // the end marker was read
  uint64_t endFrames = 0;  // frames the end marker counts
  StateDigest endDigest;   // the state after the session's quit
  std::string error;       // empty when the record can be replayed

  uint64_t frameCount() const;
};

class RecordReader {
 public:
  static RecordContents Read(std::string_view bytes);
  // Reads the file; an unreadable file is an error naming it.
  static RecordContents ReadFile(const std::string& path);
  // The raw bytes of a frames block and of the end marker (the writer's, and tools').
  static std::string EncodeFrames(const RecordContents::Block& block);
  static std::string EncodeEnd(uint64_t frames, const StateDigest& digest);
  // A whole record file of `contents` (its version in the file head): tools that edit a record.
  static std::string Encode(const RecordContents& contents);
};
