#include "platform/physics/Rigidbody2D.h"

#include <box2d/b2_body.h>

#include <cmath>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/PhysicsWorld.h"

namespace {
bool Finite(Vector2 v) {
  return std::isfinite(v.x) && std::isfinite(v.y);
}

// A value that is not a number would spread through the whole simulation: refuse it by name.
bool Accept(const Rigidbody2D& rb, bool finite, const char* what) {
  if (!finite)
    Log::Warning("Rigidbody2D on \"" + rb.gameObject()->name + "\": " + what +
                 " is not a finite number; ignored");
  return finite;
}
}  // namespace

Rigidbody2D::Rigidbody2D() = default;

Rigidbody2D::~Rigidbody2D() {
  if (world_) world_->RemoveBody(*this);
}

void Rigidbody2D::OnEnable() {
  if (PhysicsWorld* world = PhysicsWorld::Of(gameObject()->scene())) world->AddBody(*this);
}

void Rigidbody2D::OnDisable() {
  if (world_) world_->RemoveBody(*this);
  // A hidden body feels nothing; forces do not wait for it to come back.
  pendingForce_ = {};
  pendingTorque_ = 0;
}

Vector2 Rigidbody2D::velocity() const {
  if (b2Body* b = world_ ? world_->BodyOf(*this) : nullptr)
    return {b->GetLinearVelocity().x, b->GetLinearVelocity().y};
  return velocity_;
}

void Rigidbody2D::SetVelocity(Vector2 velocity) {
  if (!Accept(*this, Finite(velocity), "velocity")) return;
  velocity_ = velocity;
  if (b2Body* b = world_ ? world_->BodyOf(*this) : nullptr) b->SetLinearVelocity({velocity.x, velocity.y});
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
  if (!Accept(*this, Finite(force), "force")) return;
  if (!world_) return;  // a body out of the world feels nothing, as when hidden
  if (mode == ForceMode2D::Force) {
    pendingForce_ += force;
  } else {
    world_->ApplyImpulse(*this, force, 0);
  }
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
  if (!Accept(*this, std::isfinite(torque), "torque")) return;
  if (!world_) return;
  if (mode == ForceMode2D::Force)
    pendingTorque_ += torque;
  else
    world_->ApplyImpulse(*this, {}, torque);
}

float Rigidbody2D::inertia() const {
  if (!world_) return 0;
  world_->SyncBody(const_cast<Rigidbody2D&>(*this));
  b2Body* b = world_->BodyOf(*this);
  b2MassData data;
  b->GetMassData(&data);
  return data.I - data.mass * b2Dot(data.center, data.center);
}
