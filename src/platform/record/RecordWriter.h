#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/record/RecordEvent.h"
#include "platform/record/SessionHeader.h"
#include "platform/record/StateDigest.h"

// Writes one session record to its files as the session goes (docs/records.md). Every block is written
// and flushed to the operating system whole, so a session killed at any moment leaves a record that
// reads up to its last block. A file that cannot be opened or written is one warning, and the session
// goes on (recording never stops play).
class RecordWriter {
 public:
  RecordWriter() = default;
  ~RecordWriter();
  RecordWriter(const RecordWriter&) = delete;
  RecordWriter& operator=(const RecordWriter&) = delete;

  // Opens `path` for writing (replacing it) and writes the file head and the header block into it.
  // False when it cannot be opened (logged).
  bool AddFile(const std::string& path, const SessionHeader& header);
  // Also keeps the bytes in memory (in-process tools and tests).
  void KeepInMemory() { keepBytes_ = true; }
  const std::string& memoryBytes() const { return memory_; }

  // Frames are gathered until EndBlock writes them with the state digest after the last of them.
  void AddFrame(RecordFrame frame);
  void EndBlock(const StateDigest& digest);
  size_t pendingFrames() const { return pending_.size(); }
  uint64_t framesWritten() const { return framesWritten_; }
  // The pending frames as a last block, then the end marker with the final digest (taken after the
  // quit: it may write the store); the files are closed.
  void Finish(const StateDigest& digest);
  bool finished() const { return finished_; }

 private:
  struct Output {
    std::string path;
    std::FILE* file = nullptr;
    uint32_t nextIndex = 0;
  };
  void Write(Output& out, const std::string& bytes);
  void WriteBlockEverywhere(char kind, const std::string& raw);

  std::vector<Output> outputs_;
  std::vector<RecordFrame> pending_;
  uint64_t framesWritten_ = 0;
  uint32_t nextIndex_ = 1;  // block 0 is the header
  bool keepBytes_ = false;
  bool headerKept_ = false;
  bool finished_ = false;
  std::string memory_;
};
