/*
 * Passes events to one process-wide listener, which SetListener replaces, by building a
 * RecordEvent and calling the listener before returning.
 */
#include "platform/record/SessionEvents.h"
#include "platform/core/ProcessState.h"

#include <string>
#include <utility>

namespace {
SessionEvents::Listener& TheListener() {
  static SessionEvents::Listener listener;
  return listener;
}
}  // namespace

void SessionEvents::SetListener(Listener listener) {
  TheListener() = std::move(listener);
}

void SessionEvents::RunEnded(int64_t level, bool won, int64_t score, int64_t goldEarned,
                             int64_t floorsClimbed) {
  if (!TheListener()) return;
  RecordEvent e;
  e.kind = RecordEvent::Kind::RunEnded;
  // The order matters to readers of the record: RecordShelf takes the score from numbers[2].
  e.numbers = {level, won ? 1 : 0, score, goldEarned, floorsClimbed};
  TheListener()(e);
}

void SessionEvents::ServiceAnswer(std::string_view service, std::string_view answer) {
  if (!TheListener()) return;
  RecordEvent e;
  e.kind = RecordEvent::Kind::ServiceAnswer;
  e.name = std::string(service);
  e.text = std::string(answer);
  TheListener()(e);
}

namespace {
// The constant exists for its initialiser, which registers one function that empties the listener
// and one that tells whether it is empty.
[[maybe_unused]] const bool kRegistered = ProcessState::Register(
    "SessionEvents listener", ProcessState::Lifetime::Process, [] { TheListener() = {}; },
    [] { return !TheListener(); });
}  // namespace
