#pragma once

#include <cstdint>
#include <limits>

#include "platform/core/Layers.h"
#include "platform/core/Vector2.h"
#include "platform/physics/RaycastHit2D.h"

// Queries on the current scene's PhysicsWorld (no hit when there is no current scene).
class Physics2D {
 public:
  static constexpr float Infinity = std::numeric_limits<float>::infinity();

  // Closest collider along the ray whose object's layer is in layerMask (see Layers::GetMask), triggers
  // included. direction need not be unit length; a zero direction hits nothing. A collider that contains
  // the origin is hit at distance 0. Shapes are where their transforms are now.
  static bool Raycast(Vector2 origin, Vector2 direction, float distance, uint32_t layerMask,
                      RaycastHit2D& hit);
  static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = Infinity,
                              uint32_t layerMask = Layers::All);
};
