/*
 * Collects the ticks and events of the current frame, hands closed frames to RecordWriter and
 * chooses when a block ends.
 */
#include "platform/record/SessionRecorder.h"

#include "platform/record/FrameGrid.h"
#include "platform/record/StateDigester.h"

SessionRecorder::SessionRecorder(const SessionHeader& header, const std::vector<std::string>& paths) {
  for (const std::string& path : paths)
    if (!path.empty() && writer_.AddFile(path, header)) writing_ = true;
}

// Leaves the events alone, since those added after the last EndFrame belong to this frame.
void SessionRecorder::BeginFrame(uint32_t ticks) {
  frame_.ticks = ticks;
  inFrame_ = true;
}

void SessionRecorder::Add(RecordEvent event) {
  frame_.events.push_back(std::move(event));
}

bool SessionRecorder::EndFrame(const Scene* scene) {
  ticksInBlock_ += frame_.ticks;
  writer_.AddFrame(std::move(frame_));
  frame_ = RecordFrame{};
  inFrame_ = false;
  if (!blockDue_ && ticksInBlock_ < FrameGrid::kTicksPerSecond) return false;
  Flush(scene);
  return true;
}

bool SessionRecorder::StoreCommitted(const Scene* scene) {
  if (inFrame_) {
    blockDue_ = true;
    return false;
  }
  Flush(scene);
  return true;
}

void SessionRecorder::Flush(const Scene* scene) {
  if (writer_.pendingFrames() == 0) return;
  writer_.EndBlock(digester_.Take(scene));
  ticksInBlock_ = 0;
  blockDue_ = false;
}

// Frames still pending here go into a last block with the end marker's digest, so a Flush before
// the quit is what gives them their own.
void SessionRecorder::Finish(const Scene* scene) {
  writer_.Finish(digester_.Take(scene));
}
