#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/record/SessionHeader.h"
#include "platform/services/SceneBlueprint.h"

// Verifies a session record in this process (docs/records.md): replays it headless from its stored
// start — the store rebuilt in memory, no data directory opened or written, no window, no sound — and
// reports what the session did. `floorshot --verify FILE` prints Result::Json(); the board links this.
//
// Between two verifications everything a session touches is put back by the application's own
// shutdown (scenes torn down, the store, the clock, the random source re-seeded from the next record,
// the scene clock reset with the last scene). One verification at a time per process: the game's
// state is process-wide, as in the game itself.
class RecordVerifier {
 public:
  struct Run {
    int64_t level = 0;  // as the player sees it, 1-based
    bool won = false;
    int64_t score = 0;
    int64_t goldEarned = 0;
    int64_t floorsClimbed = 0;
  };
  struct Result {
    bool verified = false;  // replayed to the end of what the record holds, every check equal
    bool complete = false;  // the record has its end marker (false: cut short, verified up to its last block)
    std::string reason;     // why it did not verify; empty when it did
    uint32_t version = 0;   // the record's (RecordFormat::kVersion when it could be read)
    SessionHeader start;    // the record's header: the store it started from, the seed, the clock
    std::string clockEnd;   // the local clock after the last frame replayed
    uint64_t frames = 0;    // frames replayed
    double seconds = 0;     // recorded frame time replayed
    std::vector<Run> runs;
    std::vector<SessionHeader::StoreEntry> store;  // at the end of the replay
    std::vector<SessionHeader::ScoreRow> scores;   // the local leaderboard at the end
    int exitCode() const { return verified ? 0 : 3; }
    // One line: {"verified":..,"complete":..,"reason":.. (only when not verified),"version":..,"frames":..,
    // "seconds":..,"build":..,"seed":..,"clock_start":..,"clock_end":..,"runs":[{"level":..,"won":..,
    // "score":..,"gold":..,"floors":..}],"start_store":{"KEY":value,..},"store":{"KEY":value,..},
    // "leaderboard":[{"board":..,"score":..,"level":..,"date":..}]}
    std::string Json() const;
  };

  // `sceneList` is the program's (build number 0 the loading scene); the content hash of the running
  // game (App::SetContentHash) must be the record's.
  static Result Verify(std::string_view recordBytes, std::vector<SceneFactory> sceneList);
  static Result VerifyFile(const std::string& path, std::vector<SceneFactory> sceneList);
};
