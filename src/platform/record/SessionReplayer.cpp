/*
 * Steps through a record and compares the live session with it. Events passed to OnLiveEvent
 * gather in live_ until EndFrame matches them against the recorded frame, and state digests are
 * compared at the end of each block and in Finish. A difference is described in reason_, and the
 * replay stays on that frame.
 */
#include "platform/record/SessionReplayer.h"

#include <cstdio>

#include "platform/record/FrameGrid.h"
#include "platform/record/StateDigester.h"

namespace {
bool IsCheck(const RecordEvent& e) {
  return e.kind == RecordEvent::Kind::RunEnded || e.kind == RecordEvent::Kind::ServiceAnswer;
}

std::string List(const std::vector<RecordEvent>& events) {
  if (events.empty()) return "nothing";
  std::string out;
  for (const RecordEvent& e : events) out += (out.empty() ? "" : ", ") + e.Describe();
  return out;
}
}  // namespace

SessionReplayer::SessionReplayer(RecordContents contents) : contents_(std::move(contents)) {
  for (const RecordContents::Block& b : contents_.blocks)
    for (const RecordFrame& f : b.frames) ticksTotal_ += f.ticks;
}

const RecordFrame& SessionReplayer::frame() const {
  return contents_.blocks[block_].frames[inBlock_];
}

std::string SessionReplayer::At() const {
  char buf[80];
  std::snprintf(buf, sizeof buf, "frame %llu (%.2f s)", static_cast<unsigned long long>(frameIndex_),
                double(ticksPlayed_) / FrameGrid::kTicksPerSecond);
  return buf;
}

void SessionReplayer::OnLiveEvent(const RecordEvent& event) {
  if (event.kind == RecordEvent::Kind::RunEnded) runs_.push_back(event);
  live_.push_back(event);
}

void SessionReplayer::EndFrame(const Scene* scene) {
  if (!HasFrame()) return;
  const RecordFrame& f = frame();
  ticksPlayed_ += f.ticks;
  std::vector<RecordEvent> recorded;
  for (const RecordEvent& e : f.events)
    if (IsCheck(e)) recorded.push_back(e);
  // Order counts as well as content, and an empty live_ passes only when the frame recorded no run
  // end or service answer.
  if (recorded != live_) {
    reason_ = "at " + At() + " the record has " + List(recorded) + ", the replay " + List(live_);
    return;
  }
  live_.clear();
  const RecordContents::Block& block = contents_.blocks[block_];
  // The digest belongs to the state after a block's last frame: with 60 frames, it is compared
  // when inBlock_ is 59.
  if (inBlock_ + 1 == block.frames.size()) {
    const StateDigest now = digester_.Take(scene);
    if (!(now == block.digest)) {
      reason_ = "at " + At() + " " + now.Differences(block.digest);
      return;
    }
    ++block_;
    inBlock_ = 0;
  } else {
    ++inBlock_;
  }
  ++frameIndex_;
}

void SessionReplayer::Finish(const Scene* scene) {
  // Without an end marker there is no final digest to compare, and with frames left the replay has
  // not reached that state.
  if (failed() || !contents_.complete || HasFrame()) return;
  const StateDigest now = digester_.Take(scene);
  if (!(now == contents_.endDigest))
    reason_ = "at the end of the session " + now.Differences(contents_.endDigest);
}
