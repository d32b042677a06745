#pragma once

#include "platform/core/Vector2.h"

// A 2D affine map: p' = (a*x + c*y + tx, b*x + d*y + ty). Column (a, b) is the image of the x axis.
struct Affine2 {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  constexpr Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  constexpr Vector2 ApplyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  constexpr Affine2 operator*(const Affine2& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  constexpr float Determinant() const { return a * d - b * c; }
  Affine2 Inverse() const {
    float det = Determinant();
    if (det == 0) return {};
    float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
  }
  // Translation, then rotation (degrees, counter-clockwise), then scale.
  static Affine2 TRS(Vector2 t, float degrees, Vector2 s);
};
