#pragma once

#include <cstdint>

// Frame timing shared by the whole scene. All values in seconds.
// Invariants: unscaledDeltaTime == min(real frame time, maximumDeltaTime);
// deltaTime == min(unscaledDeltaTime * timeScale * feelScale, maximumDeltaTime) (0 while timeScale <= 0:
// a pause always wins over the feel);
// time only grows. During FixedUpdate and physics steps deltaTime reads fixedDeltaTime.
struct Time {
  static inline float deltaTime = 0;           // scaled time of the current frame
  static inline float unscaledDeltaTime = 0;   // real time of the current frame, capped
  static inline float fixedDeltaTime = 0.02f;  // one physics step of scaled time
  static inline float timeScale = 1;           // 0 freezes frame time, physics and timed waits
  // The game's own slowing of time (hit-stop, slow motion), apart from timeScale so that whatever sets
  // timeScale (the pause and every way out of it) never has to know of it. 1 when unused.
  static inline float feelScale = 1;
  static inline float maximumDeltaTime = 1.0f / 3.0f;
  static inline double time = 0;  // scaled seconds since the scene started
  static inline double unscaledTime = 0;
  static inline uint64_t frameCount = 0;  // frames begun since the scene started

  // A timed wait or delayed destroy is due once time + dueTolerance reaches its end. Frame times are
  // floats (1/60 s is not exact), so without it a wait of exactly n frames could take n + 1.
  static constexpr double dueTolerance = 1e-5;
  static bool IsDue(double dueTime) { return time + dueTolerance >= dueTime; }

  // Back to the state of a fresh scene (time scale 1, counters 0, default step and cap).
  static void Reset() {
    deltaTime = unscaledDeltaTime = 0;
    fixedDeltaTime = 0.02f;
    timeScale = 1;
    feelScale = 1;
    maximumDeltaTime = 1.0f / 3.0f;
    time = unscaledTime = 0;
    frameCount = 0;
  }
};
