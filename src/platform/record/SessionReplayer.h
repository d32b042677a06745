#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/record/RecordEvent.h"
#include "platform/record/RecordReader.h"
#include "platform/record/StateDigester.h"

class Scene;

// Plays a record's frames back into the application and checks the replay against it: after the last
// frame of each block the game's digest must be the recorded one, and the runs that end and the answers
// the services give in a frame must be those the record holds for it. The first difference stops the
// replay with a reason naming the frame and what differs.
class SessionReplayer {
 public:
  explicit SessionReplayer(RecordContents contents);

  const RecordContents& contents() const { return contents_; }
  bool HasFrame() const { return !failed() && block_ < contents_.blocks.size(); }
  // The frame to play now (HasFrame).
  const RecordFrame& frame() const;
  uint64_t frameIndex() const { return frameIndex_; }
  uint64_t frameCount() const { return contents_.frameCount(); }
  // Recorded seconds played so far and in all.
  double secondsPlayed() const { return double(ticksPlayed_) / 7680.0; }
  double secondsTotal() const { return double(ticksTotal_) / 7680.0; }

  // A run end or a service answer of the replayed game, reported while the current frame plays.
  void OnLiveEvent(const RecordEvent& event);
  // After the current frame: checks and moves to the next one.
  void EndFrame(const Scene* scene);

  // After the quit of a replay that played every frame: the end marker's digest must be the game's.
  void Finish(const Scene* scene);

  bool failed() const { return !reason_.empty(); }
  // The replay cannot go on (or start) for this reason.
  void Fail(std::string reason) { reason_ = std::move(reason); }
  const std::string& reason() const { return reason_; }
  // Every run the replay played to its end, as reported.
  const std::vector<RecordEvent>& runs() const { return runs_; }

 private:
  std::string At() const;
  RecordContents contents_;
  StateDigester digester_;
  size_t block_ = 0;
  size_t inBlock_ = 0;
  uint64_t frameIndex_ = 0;
  uint64_t ticksPlayed_ = 0;
  uint64_t ticksTotal_ = 0;
  std::vector<RecordEvent> live_;  // checks reported in the current frame
  std::vector<RecordEvent> runs_;
  std::string reason_;
};
