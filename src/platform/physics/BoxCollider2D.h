#pragma once

#include "platform/physics/Collider2D.h"

// A rectangle of size (width, height) around the offset, in the object's local frame.
class BoxCollider2D : public Collider2D {
 public:
  BoxCollider2D() = default;
  explicit BoxCollider2D(Vector2 boxSize) : size(boxSize) {}

  Vector2 size{1, 1};

  bool BuildShape(const Affine2& toFrame, ConvexShape& out) const override;
};
