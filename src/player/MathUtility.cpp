#include "player/MathUtility.h"

#include <cmath>

#include "platform/core/Mathf.h"

float MathUtility::GetRealAngle(float val) {
  return val > 180 ? val - 360 : val;
}

float MathUtility::EulerAngle(float degrees) {
  float e = std::fmod(degrees, 360.0f);
  if (e < 0) e += 360;
  return e >= 360 ? 0 : e;
}

float MathUtility::LerpRotation(float from, float to, float t) {
  t = Mathf::Clamp01(t);
  const float half = 0.5f * Mathf::Deg2Rad;
  float w0 = std::cos(from * half), z0 = std::sin(from * half);
  float w1 = std::cos(to * half), z1 = std::sin(to * half);
  if (w0 * w1 + z0 * z1 < 0) {
    w1 = -w1;
    z1 = -z1;
  }
  const float w = w0 + (w1 - w0) * t;
  const float z = z0 + (z1 - z0) * t;
  // Normalizing does not change the angle of a rotation about one axis: atan2 reads it directly.
  return GetRealAngle(EulerAngle(2 * std::atan2(z, w) * Mathf::Rad2Deg));
}
