#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/record/RecordEvent.h"
#include "platform/record/RecordWriter.h"
#include "platform/record/SessionHeader.h"
#include "platform/record/StateDigester.h"

class Scene;

// Records the session being played (docs/records.md): each frame's grid ticks and what it received,
// written as a block with the state digest whenever a second of frame time has gathered, so a killed
// session loses at most its last second, and at the end of every frame in which the store committed a
// write, so the record on disk always reaches the state the store on disk holds. Events that arrive
// between frames go with the next frame.
class SessionRecorder {
 public:
  // Writes the header into every path that can be opened ("" entries are skipped).
  SessionRecorder(const SessionHeader& header, const std::vector<std::string>& paths);

  void BeginFrame(uint32_t ticks);
  void Add(RecordEvent event);
  // After the frame (and the scene switch it may have brought): closes the frame, and the block when a
  // second is full or the store committed during the frame, taking the digest of `scene` then. True
  // when a block was written.
  bool EndFrame(const Scene* scene);
  // The store committed a write. Inside a frame the block ends with that frame (its digest can only be
  // taken once the frame is over): false. Between frames the frames gathered are written now: true.
  bool StoreCommitted(const Scene* scene);
  // Writes what is gathered as a block now (the session ends: the quit hook may write the store next).
  void Flush(const Scene* scene);
  // The end marker with the digest of the state as it is now (Flush first, then the quit, then this).
  void Finish(const Scene* scene);

  uint64_t frames() const { return writer_.framesWritten() + writer_.pendingFrames(); }
  bool writing() const { return writing_; }
  RecordWriter& writer() { return writer_; }

 private:
  RecordWriter writer_;
  StateDigester digester_;
  RecordFrame frame_;
  uint64_t ticksInBlock_ = 0;
  bool inFrame_ = false;   // between BeginFrame and EndFrame
  bool blockDue_ = false;  // the store committed during this frame
  bool writing_ = false;
};
