#pragma once

#include "platform/physics/Collider2D.h"

// A circle around the offset. Under a non-uniform scale the radius takes the larger axis scale.
class CircleCollider2D : public Collider2D {
 public:
  CircleCollider2D() = default;
  explicit CircleCollider2D(float circleRadius) : radius(circleRadius) {}

  float radius = 0.5f;

  bool BuildShape(const Affine2& toFrame, ConvexShape& out) const override;
};
