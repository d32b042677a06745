#pragma once

#include "platform/core/Vector2.h"

class Collider2D;

// The result of a ray cast. Empty (collider null) when nothing was hit.
// The collider pointer is valid until the end of the frame it was cast in.
struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Vector2 point{};     // world point where the ray enters the shape (the origin when it starts inside)
  Vector2 normal{};    // unit surface normal at point, facing the ray
  float distance = 0;  // world units from the origin to point
  float fraction = 0;  // distance / the cast's maximum distance

  explicit operator bool() const { return collider != nullptr; }
};
