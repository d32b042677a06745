/*
 * Takes one session per call from claim through replay and judgement to a stored outcome, under a
 * lease that starts at the claim. A fresh token goes with both the claim and the finish, so a
 * result that comes after a takeover is reported as such. The polling loop repeats this and
 * decides how long to wait between calls.
 */
#include "VerificationWorker.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <thread>

#include "Secrets.h"
#include "SessionJudge.h"

std::int64_t VerificationWorker::NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// Whole seconds only: 1999 ms gives "1970-01-01 00:00:01".
std::string VerificationWorker::UtcClock(std::int64_t ms) {
  std::time_t seconds = static_cast<std::time_t>(ms / 1000);
  std::tm tm{};
  gmtime_r(&seconds, &tm);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &tm);
  return text;
}

bool VerificationWorker::RunOnce() {
  const std::int64_t now = NowMs();
  const std::string token = Secrets::NewToken();
  auto claim = store_.ClaimNext(now, now + std::int64_t{options_.leaseS} * 1000, token);
  if (!claim) return false;
  BoardStore::Outcome outcome;
  // The count includes this claim: with maxAttempts 3, the fourth claim is refused without a
  // replay, as interrupted 3 times.
  if (claim->attempts > options_.maxAttempts) {
    outcome.code = "verifier_failed";
    outcome.reason = "the replay was interrupted " + std::to_string(claim->attempts - 1) + " times";
  } else {
    SessionVerifier::Result replay = verifier_.Verify(claim->record);
    // Read after the replay, so the slack isn't used up by a long one.
    const std::int64_t latest = NowMs() + std::int64_t{options_.clockSlackS} * 1000;
    outcome = SessionJudge::Judge(replay, claim->chainStore, claim->chainClock, UtcClock(latest));
  }
  // The outcome is kept while the database is away (restarting) and written when it is back, as long as
  // the claim holds; after that the session returns to the queue and is verified again.
  const std::int64_t leaseEnd = now + std::int64_t{options_.leaseS} * 1000;
  bool finished = false;
  for (;;) {
    try {
      finished = store_.Finish(*claim, token, outcome, NowMs());
      break;
    } catch (const SqlConnection::Unavailable&) {
      // Gives up within a second of the lease's end, leaving room for the sleep and another try;
      // Run catches the exception.
      if (NowMs() + 1000 >= leaseEnd) throw;
      std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
  }
  if (!finished) {
    std::fprintf(stderr, "board: session %lld was taken over by another verifier\n",
                 static_cast<long long>(claim->session));
  } else if (outcome.verified) {
    std::fprintf(stderr, "board: session %lld verified, best score %lld\n",
                 static_cast<long long>(claim->session),
                 static_cast<long long>(outcome.bestScore.value_or(0)));
  } else {
    std::fprintf(stderr, "board: session %lld refused (%s): %s\n", static_cast<long long>(claim->session),
                 outcome.code.c_str(), outcome.reason.c_str());
  }
  // True for a refused or taken-over session too, so Run asks for the next one without sleeping.
  return true;
}

// Stop is checked between sessions, never during one.
void VerificationWorker::Run(const std::atomic<bool>& stop, int pollMs) {
  bool down = false;
  while (!stop.load()) {
    try {
      if (RunOnce()) {
        down = false;
        continue;
      }
      down = false;
    } catch (const SqlConnection::Unavailable& e) {
      if (!down) std::fprintf(stderr, "board: verifier waits for the database: %s\n", e.what());
      down = true;
    } catch (const std::exception& e) {
      std::fprintf(stderr, "board: verifier error: %s\n", e.what());
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(down ? 1000 : pollMs));
  }
}
