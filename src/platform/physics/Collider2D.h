#pragma once

#include "platform/core/Affine2.h"
#include "platform/core/Component.h"
#include "platform/core/Vector2.h"

class ConvexShape;
class PhysicsWorld;
class Rigidbody2D;

// A shape on a scene object. It belongs to the nearest enabled Rigidbody2D on its object or its parents;
// without one it moves with its own transform. The object's world scale scales the shape.
// Solid colliders collide through the simulation with dynamic bodies. A trigger collides with nothing;
// it reports OnTriggerEnter2D / OnTriggerExit2D (see PhysicsWorld) and is seen by ray casts like any
// collider.
class Collider2D : public Component {
 public:
  ~Collider2D() override;

  bool isTrigger = false;
  // Centre of the shape in the object's local frame (world units before the object's scale).
  Vector2 offset{};

  // The body this collider belongs to, or null (also while not in a running scene).
  Rigidbody2D* attachedRigidbody() const { return attachedRigidbody_; }
  bool isSimulated() const { return world_ != nullptr; }

  // The shape mapped through toFrame (object-local to the target frame). False when it is degenerate
  // (a side or radius too small to simulate), which leaves the collider out of contacts and ray casts.
  virtual bool BuildShape(const Affine2& toFrame, ConvexShape& out) const = 0;

 protected:
  Collider2D();
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;

  PhysicsWorld* world_ = nullptr;  // set while registered
  Rigidbody2D* attachedRigidbody_ = nullptr;
};
