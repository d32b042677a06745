#pragma once

#include "platform/core/Component.h"
#include "platform/core/Vector2.h"

class PhysicsWorld;

// How a body moves. Dynamic: by forces, gravity and contacts; its transform follows the body.
// Kinematic: by its transform (read before every step) and by its velocity; forces are ignored.
// Static: by its transform only; never written back.
enum class RigidbodyType2D { Dynamic, Kinematic, Static };

// Force: accumulated and applied over the next physics step (dv = F * dt / m).
// Impulse: applied at once (dv = J / m).
enum class ForceMode2D { Force, Impulse };

// A rigid body in the scene's PhysicsWorld. It owns the colliders on its object and below it, down to
// the next Rigidbody2D (a body added at run time takes them over). Units: world units, seconds, degrees.
// The plain fields may be written at any time; they reach the physics body before the next step.
class Rigidbody2D : public Component {
 public:
  Rigidbody2D();
  ~Rigidbody2D() override;

  RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
  // Set directly (> 0); the rotational inertia follows the colliders' shapes scaled to this mass.
  float mass = 1;
  float gravityScale = 1;
  // Degrees per second, counter-clockwise. Read back from the simulation after each step.
  float angularVelocity = 0;

  // World units per second.
  Vector2 velocity() const;
  void SetVelocity(Vector2 velocity);

  bool isKinematic() const { return bodyType == RigidbodyType2D::Kinematic; }
  // Kinematic, or back to dynamic.
  void SetKinematic(bool kinematic) {
    bodyType = kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic;
  }

  // World-space force through the centre of mass. Ignored while the body is out of the world (hidden, or
  // not in a running scene) and unless it is dynamic at the step.
  void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
  // Counter-clockwise torque (force mode) or angular impulse.
  void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

  // Rotational inertia about the centre of mass, as the simulation uses it (0 until in a running scene).
  float inertia() const;
  // Whether the body is in a PhysicsWorld now (its object is active in a scene and this is enabled).
  bool isSimulated() const { return world_ != nullptr; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;

  PhysicsWorld* world_ = nullptr;  // set while registered
  Vector2 velocity_{};
  Vector2 pendingForce_{};  // force mode, until the next step
  float pendingTorque_ = 0;
};
