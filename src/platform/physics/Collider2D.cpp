/*
 * Registers a collider with its scene's PhysicsWorld on enable and unregisters it on disable or,
 * if still registered, on destruction.
 */
#include "platform/physics/Collider2D.h"

#include "platform/core/Scene.h"
#include "platform/physics/PhysicsWorld.h"

Collider2D::Collider2D() = default;

Collider2D::~Collider2D() {
  if (world_) world_->RemoveCollider(*this);
}

void Collider2D::OnEnable() {
  if (PhysicsWorld* world = PhysicsWorld::Of(gameObject()->scene())) world->AddCollider(*this);
}

void Collider2D::OnDisable() {
  if (world_) world_->RemoveCollider(*this);
}
