#pragma once

// The world's bookkeeping for one registered body and one registered collider. Private to the physics
// module: only PhysicsWorld and TriggerContacts include this.

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>

#include <cstdint>
#include <vector>

#include "platform/core/Vector2.h"
#include "platform/physics/ConvexShape.h"
#include "platform/physics/PhysicsWorld.h"

// Exactly the same position and rotation (no tolerance: a pose only read back compares equal).
inline bool SamePose(const b2Transform& a, const b2Transform& b) {
  return a.p.x == b.p.x && a.p.y == b.p.y && a.q.s == b.q.s && a.q.c == b.q.c;
}

struct PhysicsWorld::BodyRecord {
  Rigidbody2D* rb = nullptr;
  b2Body* body = nullptr;                  // owned by the b2World
  std::vector<ColliderRecord*> colliders;  // attached, in order of attachment
  b2Transform xf0;  // pose at the start of the last step (after the transform was taken)
  // The transform's world pose when it was last taken or written (degrees): a transform that differs
  // from it was moved by the game, and the body is moved there.
  Vector2 syncedPosition{};
  float syncedRotation = 0;
  // Frame of the attached colliders' shapes for this step: the transform's pose.
  Vector2 framePosition{};
  float frameRotation = 0;
  float knownAngularVelocity = 0;  // degrees/s, as last read back or pushed
  bool movedByLastStep = false;    // the last step wrote a new pose (framePosition -> syncedPosition)
  float appliedMass = 0;
  bool massDirty = true;
  bool warnedMass = false;
  bool warnedPose = false;
};

struct PhysicsWorld::ColliderRecord {
  Collider2D* collider = nullptr;
  uint32_t id = 0;             // unique in the world, grows with each registration: orders contact delivery
  BodyRecord* body = nullptr;  // the attached body, or null
  ConvexShape shape;           // in the frame of the body, or of the collider's own pose without a body
  bool valid = false;          // shape built and not degenerate
  bool dirty = true;           // rebuild the fixture at the next step
  bool trigger = false;        // as built
  bool warned = false;
  b2Body* ownBody = nullptr;     // static stand-in for a solid collider without a body
  b2Fixture* fixture = nullptr;  // solid colliders only, on body->body or ownBody
  b2Transform frame;             // own pose (no body), from the last preparation
  b2Transform xf0, xf1;          // frame at the start and end of the last step
  b2AABB bounds;                 // swept over the last step
};
