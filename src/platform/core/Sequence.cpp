/*
 * Turns each co_await on a wait into a SequenceWait stored on the SequenceRoot shared by nested
 * sequences, next to the innermost coroutine to resume. An exception that escapes is logged and
 * marks the promise failed, which makes the final suspend finish the root instead of resuming the
 * awaiting sequence.
 */
#include "platform/core/Sequence.h"

#include <cmath>
#include <exception>

#include "platform/core/Log.h"
#include "platform/core/Time.h"

void Sequence::promise_type::unhandled_exception() {
  // Game rules use no exceptions; one escaping a sequence is a bug: report it and end the sequence,
  // the sequences awaiting this one included.
  failed = true;
  try {
    // Rethrowing the exception in flight is what lets the typed handlers below read its message.
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("sequence ended by exception: ") + e.what());
  } catch (...) {
    Log::Error("sequence ended by unknown exception");
  }
}

namespace {
void Suspend(Sequence::Handle h, SequenceWait wait) {
  SequenceRoot* root = h.promise().root;
  if (!root) return;
  wait.frame = Time::frameCount;
  root->wait = std::move(wait);
  root->resumeAt = h;
}
}  // namespace

void WaitForSeconds::await_suspend(Sequence::Handle h) const noexcept {
  SequenceWait w;
  w.kind = SequenceWait::Kind::Seconds;
  // At time 10, 0.5 seconds gives until = 10.5; zero, negative, NaN or infinite seconds give 10.
  const double s = std::isfinite(seconds) && seconds > 0 ? static_cast<double>(seconds) : 0.0;
  w.until = Time::time + s;
  Suspend(h, std::move(w));
}

void NextFrame::await_suspend(Sequence::Handle h) const noexcept {
  SequenceWait w;
  w.kind = SequenceWait::Kind::Frame;
  Suspend(h, std::move(w));
}

void WaitUntil::await_suspend(Sequence::Handle h) noexcept {
  SequenceWait w;
  w.kind = SequenceWait::Kind::Until;
  w.predicate = std::move(predicate);
  Suspend(h, std::move(w));
}
