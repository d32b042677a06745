#pragma once

#include <cstdint>

// The grid every frame time is rounded to before the game sees it, so that the value a session played
// is an integer a record keeps exactly. 7680 ticks a second: 1/60 s is exactly 128 ticks (the headless
// frame, whose float is 1.0f / 60.0f bit for bit), and 1/30, 1/120 and 1/240 s are whole too.
// The rounding error is carried into the next frame, so the game's clock never drifts from real time.
class FrameGrid {
 public:
  static constexpr uint32_t kTicksPerSecond = 7680;
  static constexpr uint32_t kHeadlessTicks = 128;  // 1/60 s

  // The frame time the game uses for a frame of `ticks`.
  static float Seconds(uint32_t ticks) { return float(double(ticks) / double(kTicksPerSecond)); }

  // The ticks for a measured frame time (seconds, negative counts as 0), with the carry.
  uint32_t Round(double realSeconds);

 private:
  double carry_ = 0;  // ticks measured and not yet given out (|carry| <= 0.5 but after a huge frame)
};
