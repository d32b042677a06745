#include <gtest/gtest.h>

#include <chrono>

#include "platform/app/FramePacer.h"

// What is left of a frame's share of time is slept; a late frame is not made up for.
TEST(FramePacer, SleepsWhatIsLeftOfTheFrame) {
  struct Case {
    double refreshHz;
    double since;
    bool visible;
    double sleep;
  } cases[] = {
      {60, 0.004, true, 1.0 / 60 - 0.004},  // a fast frame without vsync: held to the refresh
      {60, 1.0 / 60, true, 0},              // vsync already held it
      {60, 0.030, true, 0},                 // late: the next frame starts at once
      {144, 0.002, true, 1.0 / 144 - 0.002},
      {60, 0.001, false, 0.1 - 0.001},  // minimised: a few frames a second
      {0, 0.0, true, 1.0 / 60},         // the display does not say: 60 Hz
      {-5, 0.0, true, 1.0 / 60},
      {60, -1, true, 1.0 / 60},  // a clock that went back counts as no time
  };
  for (const Case& c : cases) {
    const FramePacer pacer(c.refreshHz);
    EXPECT_NEAR(pacer.SleepSeconds(c.since, c.visible), c.sleep, 1e-9)
        << c.refreshHz << " Hz, " << c.since << " s in, visible " << c.visible;
  }
}

// Without vsync a loop of empty frames runs at the refresh rate, not as fast as it can.
TEST(FramePacer, HoldsAnEmptyLoopToTheRefreshRate) {
  FramePacer pacer(200);
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < 20; ++i) pacer.WaitForNextFrame(true);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_GE(seconds, 19 * 0.005);
}
