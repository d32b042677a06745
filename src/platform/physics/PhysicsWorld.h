#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/SceneSystem.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"
#include "platform/physics/RaycastHit2D.h"

class b2World;
class b2Body;
class Collider2D;
class Rigidbody2D;
class Scene;
class TriggerContacts;

// The scene's 2D physics: one Box2D world (one world unit = one metre), gravity (0, -9.81), one step of
// Time::fixedDeltaTime per physics step of the frame. It owns every Box2D body and fixture; components
// register while they are active and enabled, so it never holds a destroyed or hidden component.
//
// Each step (OnFixedStep, after every FixedUpdate):
//   1 bodies take their fields (type, mass, gravity scale, angular velocity) and pending forces;
//     kinematic and static bodies take their transforms, and so does a dynamic body whose transform
//     was moved since the last step (a teleport, never swept);
//   2 colliders take their shapes relative to their body (scale, offset, size, animated children);
//   3 Box2D steps: solid colliders of dynamic bodies collide;
//   4 moving bodies write position and rotation back to their transforms, parents before children;
//   5 trigger contacts: every pair with at least one trigger, at least one collider with a body (of any
//     type), and not the same body, that overlaps at any time of the step's motion (swept, so a fast
//     bullet cannot skip a thin trigger), gets OnTriggerEnter2D once when the overlap begins and
//     OnTriggerExit2D when it ends. Each side's collider object receives it, and so does its body's
//     object when that is a different one. A pair whose collider is hidden or destroyed just ends.
// Callbacks may destroy, hide, create or change objects: the world is updated on the spot and a contact
// whose collider is gone is not delivered. The whole contract: docs/physics.md.
class PhysicsWorld : public SceneSystem {
 public:
  explicit PhysicsWorld(Scene& scene);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The scene's world, made on first use; null for a null scene.
  static PhysicsWorld* Of(Scene* scene);

  void OnFixedStep(float dt) override;
  // While the scene is drawn, a body moved by the last step whose transform nobody moved since is drawn
  // at its pose interpolated between the last two steps (by Scene::physicsStepFraction), so motion is
  // smooth when frames and physics steps do not line up; the transforms are put back exactly afterwards.
  void OnDrawBegin() override;
  void OnDrawEnd() override;

  Vector2 gravity() const;
  void SetGravity(Vector2 gravity);

  // See Physics2D::Raycast.
  bool Raycast(Vector2 origin, Vector2 direction, float distance, uint32_t layerMask,
               RaycastHit2D& hit) const;

  // Counters for tests and benchmarks.
  uint64_t stepCount() const { return stepCount_; }
  size_t bodyCount() const { return bodies_.size(); }
  size_t colliderCount() const { return colliders_.size(); }
  // Pairs overlapping after the last step.
  size_t triggerPairCount() const;

  // The world's bookkeeping, opaque outside the physics module (PhysicsWorldRecords.h).
  struct BodyRecord;
  struct ColliderRecord;

 private:
  friend class Rigidbody2D;
  friend class Collider2D;
  friend class TriggerContacts;

  void AddBody(Rigidbody2D& rb);
  void RemoveBody(Rigidbody2D& rb);
  void AddCollider(Collider2D& col);
  void RemoveCollider(Collider2D& col);
  // Pushes the body's fields, pose and mass into Box2D now (impulses need the current mass and type).
  void SyncBody(Rigidbody2D& rb);
  b2Body* BodyOf(const Rigidbody2D& rb) const;
  void ApplyImpulse(Rigidbody2D& rb, Vector2 linear, float angular);

  BodyRecord* NearestBody(const Collider2D& col) const;
  void Attach(ColliderRecord& rec, BodyRecord* body);
  void DropFixture(ColliderRecord& rec);
  void DropOwnBody(ColliderRecord& rec);
  void PrepareBody(BodyRecord& rec);
  void PrepareCollider(ColliderRecord& rec);
  void ApplyMass(BodyRecord& rec);
  void WriteBack();
  void DeliverTriggers(const std::vector<std::pair<uint32_t, uint32_t>>& pairs, bool enter);
  bool IsRegistered(const Ref<Collider2D>& col) const;

  Scene& scene_;
  std::unique_ptr<b2World> world_;
  std::unique_ptr<TriggerContacts> triggers_;
  std::vector<std::unique_ptr<BodyRecord>> bodies_;
  std::vector<std::unique_ptr<ColliderRecord>> colliders_;
  std::unordered_map<const Rigidbody2D*, BodyRecord*> bodyOf_;
  std::unordered_map<const Collider2D*, ColliderRecord*> colliderOf_;
  std::unordered_map<uint32_t, ColliderRecord*> colliderById_;
  uint32_t nextColliderId_ = 1;
  // Local poses of the transforms moved for the drawing, put back in reverse order.
  struct DrawnPose {
    Ref<Rigidbody2D> body;
    Vector3 localPosition;
    float localRotation;
  };
  std::vector<DrawnPose> drawn_;
  uint64_t stepCount_ = 0;
};
