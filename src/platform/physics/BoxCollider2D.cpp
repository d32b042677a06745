/*
 * Maps the four corners of an offset rectangle through toFrame and passes them to
 * ConvexShape::SetQuad, which decides whether the result is degenerate.
 */
#include "platform/physics/BoxCollider2D.h"

#include <cmath>

#include "platform/physics/ConvexShape.h"

bool BoxCollider2D::BuildShape(const Affine2& toFrame, ConvexShape& out) const {
  const float hx = std::fabs(size.x) * 0.5f;
  const float hy = std::fabs(size.y) * 0.5f;
  const Vector2 corners[4] = {
      toFrame.Apply(offset + Vector2{-hx, -hy}), toFrame.Apply(offset + Vector2{hx, -hy}),
      toFrame.Apply(offset + Vector2{hx, hy}), toFrame.Apply(offset + Vector2{-hx, hy})};
  return out.SetQuad(corners);
}
