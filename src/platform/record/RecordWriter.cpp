/*
 * Gathers frames in memory and appends them as numbered blocks to each open output. AddFile writes
 * the header as block 0, EndBlock writes the gathered frames, and Finish adds the end marker and
 * closes the files. Files must be added before the first block is written: the numbering is
 * shared, and RecordReader refuses a file with a gap in it.
 */
#include "platform/record/RecordWriter.h"

#include "platform/core/Log.h"
#include "platform/record/RecordFormat.h"
#include "platform/record/RecordReader.h"

RecordWriter::~RecordWriter() {
  for (Output& out : outputs_)
    if (out.file) std::fclose(out.file);
}

bool RecordWriter::AddFile(const std::string& path, const SessionHeader& header) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) {
    Log::Warning("Cannot write the session record '" + path + "'");
    return false;
  }
  const std::string head = RecordFormat::FileHead() +
                           RecordFormat::EncodeBlock(RecordFormat::BlockKind::Header, 0, header.Encode());
  outputs_.push_back({path, file, 1});
  Write(outputs_.back(), head);
  // Only the first header is kept, so memory_ holds a single record; KeepInMemory has to be called
  // before AddFile for this.
  if (keepBytes_ && !headerKept_) {
    memory_ = head;
    headerKept_ = true;
  }
  return true;
}

void RecordWriter::Write(Output& out, const std::string& bytes) {
  if (!out.file) return;
  // A failed output is closed and its pointer cleared, so later blocks skip it while the other
  // outputs go on.
  if (std::fwrite(bytes.data(), 1, bytes.size(), out.file) != bytes.size() || std::fflush(out.file) != 0) {
    Log::Warning("Cannot write the session record '" + out.path + "' any more");
    std::fclose(out.file);
    out.file = nullptr;
  }
}

void RecordWriter::WriteBlockEverywhere(char kind, const std::string& raw) {
  const std::string block = RecordFormat::EncodeBlock(RecordFormat::BlockKind(kind), nextIndex_++, raw);
  for (Output& out : outputs_) Write(out, block);
  if (keepBytes_) memory_ += block;
}

void RecordWriter::AddFrame(RecordFrame frame) {
  pending_.push_back(std::move(frame));
}

void RecordWriter::EndBlock(const StateDigest& digest) {
  if (finished_ || pending_.empty()) return;
  RecordContents::Block block;
  block.firstFrame = framesWritten_;
  block.frames = std::move(pending_);
  block.digest = digest;
  pending_.clear();
  framesWritten_ += block.frames.size();
  WriteBlockEverywhere(char(RecordFormat::BlockKind::Frames), RecordReader::EncodeFrames(block));
}

void RecordWriter::Finish(const StateDigest& digest) {
  if (finished_) return;
  // EndBlock does nothing once finished_ is set, so this comes before the flag changes. With 60
  // frames written and 45 pending, the marker counts 105.
  EndBlock(digest);
  WriteBlockEverywhere(char(RecordFormat::BlockKind::End), RecordReader::EncodeEnd(framesWritten_, digest));
  finished_ = true;
  for (Output& out : outputs_)
    if (out.file) {
      std::fclose(out.file);
      out.file = nullptr;
    }
}
