#include "platform/physics/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/ConvexShape.h"

bool CircleCollider2D::BuildShape(const Affine2& toFrame, ConvexShape& out) const {
  // The lengths of the frame's axes are the scale the circle sees.
  const float sx = std::hypot(toFrame.a, toFrame.b);
  const float sy = std::hypot(toFrame.c, toFrame.d);
  return out.SetCircle(toFrame.Apply(offset), std::fabs(radius) * std::max(sx, sy));
}
