/*
 * Checks when a run ends and when its screenshot is taken, both derived from launch options.
 * Headless runs count frames, turning seconds into frames at 60 per second, while windowed runs
 * compare real elapsed time. The caller asks about each frame and reports back with
 * MarkScreenshotTaken, which the schedule remembers.
 */
#include <gtest/gtest.h>

#include "platform/app/RunSchedule.h"

namespace {

LaunchOptions Options(bool headless, std::optional<int64_t> frames, std::optional<double> seconds) {
  LaunchOptions o;
  o.headless = headless;
  o.frames = frames;
  o.seconds = seconds;
  return o;
}

TEST(RunSchedule, FrameLimits) {
  struct Case {
    LaunchOptions options;
    std::optional<int64_t> frames;
  };
  // Seconds are rounded up to whole frames: 2.0 s gives 120, and 1/60 s plus a millisecond gives
  // 2.
  const std::vector<Case> cases = {
      {Options(true, 5, {}), 5},
      {Options(true, {}, 2.0), 120},
      {Options(true, {}, 0.1), 6},
      {Options(true, {}, 0.001), 1},  // at least one frame
      {Options(true, {}, 1.0 / 60 + 0.001), 2},
      {Options(true, {}, {}), RunSchedule::kHeadlessMaxFrames},
      {Options(false, 3, {}), 3},
      {Options(false, {}, 2.0), std::nullopt},  // real time decides
      {Options(false, {}, {}), std::nullopt},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(RunSchedule(cases[i].options).frameLimit(), cases[i].frames);
  }
}

TEST(RunSchedule, FinishesOnLimitRealTimeOrQuit) {
  RunSchedule headless(Options(true, 2, {}));
  // Headless runs ignore real time: 99 s have passed, but only one of two frames is done. With one
  // done, the next is the last.
  EXPECT_FALSE(headless.Finished(1, 99, false));
  EXPECT_TRUE(headless.IsLastFrame(1, 0));
  EXPECT_TRUE(headless.Finished(2, 0, false));
  EXPECT_TRUE(headless.Finished(0, 0, true));

  RunSchedule window(Options(false, {}, 1.5));
  // Here the frame count is ignored: 1000 frames do not end the run, 1.5 s do.
  EXPECT_FALSE(window.Finished(1000, 1.49, false));
  EXPECT_TRUE(window.Finished(10, 1.5, false));
  RunSchedule untilClosed(Options(false, {}, {}));
  EXPECT_FALSE(untilClosed.Finished(1 << 30, 1e6, false));
  EXPECT_TRUE(untilClosed.Finished(1, 0, true));
}

TEST(RunSchedule, ScreenshotAtItsTimeOrOnTheLastFrame) {
  LaunchOptions at = Options(true, {}, 3.0);
  at.screenshotFile = "s.png";
  at.screenshotAt = 1.0;
  RunSchedule s(at);
  EXPECT_TRUE(s.wantsScreenshot());
  float t = 0;
  int frame = 0;
  // Asks with the time at the end of the coming frame, so the loop stops with that frame not yet
  // counted; hence frame + 1 below.
  while (!s.ScreenshotDue(t + 1.0f / 60, false)) {
    t += 1.0f / 60;
    ++frame;
  }
  EXPECT_EQ(frame + 1, 60) << "the 60th frame reaches 1 s although 60 float steps sum to less";
  s.MarkScreenshotTaken();
  // Once marked as taken, not even the last frame makes the screenshot due again.
  EXPECT_FALSE(s.ScreenshotDue(5, true));

  LaunchOptions last = Options(true, 10, {});
  last.screenshotFile = "s.png";
  RunSchedule l(last);
  EXPECT_FALSE(l.ScreenshotDue(0.1, false));
  EXPECT_TRUE(l.ScreenshotDue(0.1, true));

  LaunchOptions late = last;
  late.screenshotAt = 100.0;  // never reached: the last frame is taken
  EXPECT_TRUE(RunSchedule(late).ScreenshotDue(0.2, true));
  // Without a screenshot file nothing is due, even on the last frame.
  EXPECT_FALSE(RunSchedule(Options(true, 1, {})).ScreenshotDue(0, true));
}

}  // namespace
