#pragma once

#include <cstdint>

// Frame timing shared by the whole scene. All values in seconds.
// Invariants: deltaTime == min(unscaledDeltaTime, maximumDeltaTime) * timeScale; time only grows.
struct Time {
  static inline float deltaTime = 0;           // scaled time of the current frame
  static inline float unscaledDeltaTime = 0;   // real time of the current frame, capped
  static inline float fixedDeltaTime = 0.02f;  // one physics step of scaled time
  static inline float timeScale = 1;           // 0 freezes frame time, physics and timed waits
  static inline float maximumDeltaTime = 1.0f / 3.0f;
  static inline double time = 0;               // scaled seconds since the scene started
  static inline double unscaledTime = 0;
  static inline uint64_t frameCount = 0;       // frames begun since the scene started

  // Back to the state of a fresh scene (time scale 1, counters 0).
  static void Reset() {
    deltaTime = unscaledDeltaTime = 0;
    timeScale = 1;
    time = unscaledTime = 0;
    frameCount = 0;
  }
};
