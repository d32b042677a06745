#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "BoardOptions.h"
#include "BoardStore.h"
#include "SessionVerifier.h"

// One verifying process's loop: claim the next queued session, replay it, judge it against the player's
// chain, record the outcome. One record at a time; a claim this process does not finish (it was killed)
// returns to the queue when its lease runs out, and a session whose replay was interrupted maxAttempts times
// is refused rather than retried forever.
class VerificationWorker {
 public:
  VerificationWorker(BoardStore& store, SessionVerifier& verifier, const BoardOptions& options)
      : store_(store), verifier_(verifier), options_(options) {}

  // Verifies one queued session; false when the queue had nothing to claim.
  bool RunOnce();
  // Verifies until stop is set, polling an empty queue every pollMs. A database that is down is waited for.
  void Run(const std::atomic<bool>& stop, int pollMs = 200);

  static std::int64_t NowMs();
  // "YYYY-MM-DD HH:MM:SS" in UTC for a time in milliseconds.
  static std::string UtcClock(std::int64_t ms);

 private:
  BoardStore& store_;
  SessionVerifier& verifier_;
  const BoardOptions& options_;
};
