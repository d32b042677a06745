/*
 * Forwards ray casts to the PhysicsWorld of the current scene. FindSystem may come back null, and
 * then, as without a scene, hit is cleared and the cast reports no hit.
 */
#include "platform/physics/Physics2D.h"

#include "platform/core/Scene.h"
#include "platform/physics/PhysicsWorld.h"

bool Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, uint32_t layerMask,
                        RaycastHit2D& hit) {
  Scene* scene = Scene::current();
  PhysicsWorld* world = scene ? scene->FindSystem<PhysicsWorld>() : nullptr;
  if (!world) {
    hit = {};
    return false;
  }
  return world->Raycast(origin, direction, distance, layerMask, hit);
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, uint32_t layerMask) {
  RaycastHit2D hit;
  Raycast(origin, direction, distance, layerMask, hit);
  return hit;
}
