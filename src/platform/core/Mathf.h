/*
 * Stateless scalar helpers for interpolation, stepping and angles; only the angle difference
 * wraps, and it works in degrees.
 */
#pragma once

#include <algorithm>
#include <cmath>

// Small float helpers used across the engine and the game.
struct Mathf {
  static constexpr float PI = 3.14159265358979f;
  static constexpr float Deg2Rad = PI / 180.0f;
  static constexpr float Rad2Deg = 180.0f / PI;

  // +1 for zero and positive values, -1 for negative ones.
  static constexpr float Sign(float v) { return v >= 0 ? 1.0f : -1.0f; }
  static constexpr float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
  static constexpr float Clamp01(float v) { return Clamp(v, 0, 1); }
  static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
  static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
  static float MoveTowards(float current, float target, float maxDelta) {
    // Returning the target once it is within reach prevents overshoot: from 9 towards 10 by 3
    // gives 10, not 12.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
  }
  static float Abs(float v) { return std::fabs(v); }
  static bool Approximately(float a, float b) { return std::fabs(a - b) < 1e-5f; }
  // Angle difference in degrees, in (-180, 180].
  static float DeltaAngle(float current, float target) {
    // fmod keeps the sign of the difference and leaves it inside (-360, 360), so one turn is
    // enough: 350 to 10 gives -340, then 20.
    float d = std::fmod(target - current, 360.0f);
    if (d > 180) d -= 360;
    if (d <= -180) d += 360;
    return d;
  }
};
