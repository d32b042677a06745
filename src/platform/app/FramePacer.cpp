/*
 * Holds the loop to the display's rate, or to a separate rate while nothing is visible, by
 * sleeping whatever is left of the frame.
 */
#include "platform/app/FramePacer.h"

#include <algorithm>
#include <thread>

FramePacer::FramePacer(double refreshHz)
    : refreshHz_(refreshHz > 0 && refreshHz <= 1000 ? refreshHz : kDefaultRefreshHz) {}

double FramePacer::FrameSeconds(bool visible) const {
  return visible ? 1.0 / refreshHz_ : 1.0 / kHiddenFramesPerSecond;
}

double FramePacer::SleepSeconds(double sinceFrameStart, bool visible) const {
  return std::max(0.0, FrameSeconds(visible) - std::max(0.0, sinceFrameStart));
}

void FramePacer::WaitForNextFrame(bool visible) {
  const Clock::time_point now = Clock::now();
  const double since = std::chrono::duration<double>(now - frameStart_).count();
  const double sleep = SleepSeconds(since, visible);
  if (sleep > 0) {
    const Clock::time_point due =
        now + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(sleep));
    std::this_thread::sleep_until(due);
    // Counting from the due time, not the wake-up, stops late wake-ups adding up.
    frameStart_ = due;
  } else {
    // An overrun frame restarts the count, so lost time is not caught up.
    frameStart_ = now;
  }
}
