/*
 * Works out from the launch options when a run ends, as a frame count or a time limit, and which
 * frame is the screenshot's. The constructor fixes the limits, and the queries compare the loop's
 * counters with them.
 */
#include "platform/app/RunSchedule.h"

#include <cmath>

namespace {
// Times are sums of float frame times; a frame "reaches" a time within this much.
constexpr double kTimeTolerance = 1e-6;
}  // namespace

RunSchedule::RunSchedule(const LaunchOptions& options)
    : headless_(options.headless),
      wantsScreenshot_(!options.screenshotFile.empty()),
      screenshotAt_(options.screenshotAt) {
  if (options.frames) {
    frameLimit_ = *options.frames;
  } else if (options.seconds) {
    if (headless_) {
      // Rounds up so that a part of a frame still gets one: 0.01 s is 0.6 frames and makes 1.
      // Subtracting 1e-6 keeps rounding noise just above a whole number from adding a frame.
      frameLimit_ = std::max<int64_t>(1, int64_t(std::ceil(*options.seconds / kHeadlessFrameSeconds - 1e-6)));
    } else {
      secondsLimit_ = *options.seconds;
    }
  } else if (headless_) {
    frameLimit_ = kHeadlessMaxFrames;
  }
}

bool RunSchedule::Finished(int64_t framesDone, double unscaledSeconds, bool quitRequested) const {
  if (quitRequested) return true;
  if (frameLimit_ && framesDone >= *frameLimit_) return true;
  return secondsLimit_ && unscaledSeconds + kTimeTolerance >= *secondsLimit_;
}

bool RunSchedule::IsLastFrame(int64_t framesDone, double unscaledSecondsAfter) const {
  return Finished(framesDone + 1, unscaledSecondsAfter, false);
}

bool RunSchedule::ScreenshotDue(double gameTimeAfter, bool lastFrame) const {
  if (!wantsScreenshot()) return false;
  if (screenshotAt_ && gameTimeAfter + kTimeTolerance >= *screenshotAt_) return true;
  return lastFrame;
}
