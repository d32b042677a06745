/*
 * A small float vector passed by value, with componentwise arithmetic, length and interpolation
 * helpers. Lengths and distances include z, so two points that coincide in the plane but differ in
 * depth are still apart; use xy() for measurements in the plane.
 */
#pragma once

#include <cmath>

#include "platform/core/Vector2.h"

// A 3D vector; in the world x and y are the plane and z is depth (draw order: larger z is farther).
struct Vector3 {
  float x = 0;
  float y = 0;
  float z = 0;

  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}  // NOLINT: implicit like the 2D math it mirrors

  constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3 operator-() const { return {-x, -y, -z}; }
  constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vector3& operator+=(Vector3 o) {
    x += o.x;
    y += o.y;
    z += o.z;
    return *this;
  }
  Vector3& operator-=(Vector3 o) {
    x -= o.x;
    y -= o.y;
    z -= o.z;
    return *this;
  }
  Vector3& operator*=(float s) {
    x *= s;
    y *= s;
    z *= s;
    return *this;
  }
  // Compares components exactly, without tolerance, so results of float arithmetic that should
  // match may differ.
  constexpr bool operator==(const Vector3&) const = default;

  constexpr Vector2 xy() const { return {x, y}; }
  float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
  constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
  Vector3 normalized() const {
    float m = magnitude();
    // Vectors of length 1e-6 or less become zero, which avoids dividing by a length near 0.
    return m > 1e-6f ? Vector3{x / m, y / m, z / m} : Vector3{};
  }
  static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
  // t is not clamped: from 0 to 10, t = 1.5 gives 15.
  static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
  static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
    Vector3 d = target - current;
    float m = d.magnitude();
    // Returns the target itself when it is within reach, so steps never overshoot: with maxDelta 3
    // towards 10, 5 goes to 8 and then to exactly 10. The second test keeps the division below
    // from a zero length, even when maxDelta is negative.
    if (m <= maxDelta || m < 1e-6f) return target;
    return current + d / m * maxDelta;
  }
  static constexpr Vector3 zero() { return {0, 0, 0}; }
  static constexpr Vector3 one() { return {1, 1, 1}; }
  static constexpr Vector3 up() { return {0, 1, 0}; }
  static constexpr Vector3 right() { return {1, 0, 0}; }
};

inline constexpr Vector3 operator*(float s, Vector3 v) {
  return v * s;
}
