#pragma once

#include <chrono>

// Paces the loop of a window run. Vsync normally holds the loop to the display's refresh rate in
// Present; where it does not (a software renderer, a driver or compositor that ignores it) the loop would
// spin as fast as it can. The pacer sleeps out whatever is left of the frame's share of time: one frame a
// refresh while the window can be seen, kHiddenFramesPerSecond while it is minimised or hidden (nothing
// is drawn then, the game goes on). A frame that is late starts the next at once; lateness is not
// repaid with shorter frames.
class FramePacer {
 public:
  static constexpr double kHiddenFramesPerSecond = 10;
  static constexpr double kDefaultRefreshHz = 60;

  // refreshHz not positive or absurd (above 1000): kDefaultRefreshHz.
  explicit FramePacer(double refreshHz);

  double refreshHz() const { return refreshHz_; }
  // Seconds a frame is given: visible, one refresh; hidden, 1 / kHiddenFramesPerSecond.
  double FrameSeconds(bool visible) const;
  // How long to sleep now, when the frame began `sinceFrameStart` seconds ago; never negative.
  double SleepSeconds(double sinceFrameStart, bool visible) const;
  // Sleeps until the current frame's share of time is over and starts the next frame's count.
  void WaitForNextFrame(bool visible);

 private:
  using Clock = std::chrono::steady_clock;
  double refreshHz_;
  Clock::time_point frameStart_ = Clock::now();
};
