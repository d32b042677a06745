#pragma once

// Angle helpers of the aim. Angles are degrees about z.
class MathUtility {
 public:
  // Maps an Euler angle of 0..360 degrees to -180..180: val - 360 above 180, else val.
  static float GetRealAngle(float val);
  // Any angle as the Euler angle the aim reads, 0..360.
  static float EulerAngle(float degrees);
  // Component-wise linear interpolation of the two rotations (as unit quaternions about z, the nearer
  // way round), normalized; t is clamped to 0..1. Returns degrees, -180..180.
  static float LerpRotation(float from, float to, float t);
};
