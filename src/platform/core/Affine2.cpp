/*
 * Builds the matrix that scales a point first, then rotates it, then moves it.
 */
#include "platform/core/Affine2.h"

#include <cmath>

#include "platform/core/Mathf.h"

Affine2 Affine2::TRS(Vector2 t, float degrees, Vector2 s) {
  float r = degrees * Mathf::Deg2Rad;
  float cs = std::cos(r), sn = std::sin(r);
  return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
}
