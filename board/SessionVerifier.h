#pragma once

#include <nlohmann/json.hpp>
#include <string>

// Replays one session record and reports what it did. An implementation verifies one record at a time and
// leaves no game state behind for the next one.
class SessionVerifier {
 public:
  enum class Verdict {
    Replayed,  // the record replays to its end (or to its last whole block): report holds what it did
    Mismatch,  // the record does not replay (tampered, another version): report["reason"] says why
    Failed,    // the replay itself broke (crash, timeout, unreadable answer): failure says how
  };
  struct Result {
    Verdict verdict = Verdict::Failed;
    nlohmann::json report;  // the replay's JSON: runs, store, start_store, clock_start, clock_end, ...
    std::string failure;
  };

  virtual ~SessionVerifier() = default;
  virtual Result Verify(const std::string& record) = 0;
};
