/*
 * Works out a transform's place in the scene on demand, from the local fields and the chain of
 * parents held by the owning GameObject. Reads walk up that chain, x and y through composed affine
 * maps, depth and rotation by separate running sums. The setters undo the same walk and write only
 * local fields, so nothing is cached and children follow their parents without being told.
 */
#include "platform/core/Transform.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"

Transform* Transform::parent() const {
  GameObject* p = owner_.parent();
  return p ? &p->transform() : nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  owner_.SetParent(newParent ? &newParent->gameObject() : nullptr, worldPositionStays);
}

int Transform::childCount() const {
  return static_cast<int>(owner_.children().size());
}

Transform* Transform::GetChild(int index) const {
  const auto& kids = owner_.children();
  if (index < 0 || index >= static_cast<int>(kids.size())) return nullptr;
  return &kids[static_cast<size_t>(index)]->transform();
}

// Takes the first child matching each name and never backtracks, so a duplicate name can hide a
// path that exists under a later sibling. An empty path returns this transform.
Transform* Transform::Find(std::string_view path) const {
  const Transform* at = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (const auto& child : at->owner_.children()) {
      if (child->name == part) {
        next = &child->transform();
        break;
      }
    }
    if (!next) return nullptr;
    at = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(at);
}

Affine2 Transform::parentToWorld() const {
  const Transform* p = parent();
  return p ? p->localToWorldMatrix() : Affine2{};
}

Affine2 Transform::localToWorldMatrix() const {
  return parentToWorld() * Affine2::TRS(localPosition.xy(), localRotation, localScale.xy());
}

Vector3 Transform::position() const {
  Vector2 p = parentToWorld().Apply(localPosition.xy());
  return {p.x, p.y, depth()};
}

float Transform::depth() const {
  float z = localPosition.z;
  for (const Transform* t = parent(); t; t = t->parent()) z += t->localPosition.z;
  return z;
}

void Transform::SetPosition(Vector3 world) {
  Vector2 local = parentToWorld().Inverse().Apply(world.xy());
  float z = world.z;
  // Takes off what depth() adds, so depth() reads back world.z.
  for (const Transform* t = parent(); t; t = t->parent()) z -= t->localPosition.z;
  localPosition = {local.x, local.y, z};
}

float Transform::parentRotationSign() const {
  float sign = 1;
  for (const Transform* t = parent(); t; t = t->parent())
    if (t->localScale.x * t->localScale.y < 0) sign = -sign;
  return sign;
}

// The object's own mirroring is not counted, only its ancestors'. Local 30 under a parent with
// scale (-1, 1) and rotation 10 gives -30 + 10 = -20.
float Transform::rotation() const {
  float r = localRotation;
  for (const Transform* t = parent(); t; t = t->parent())
    r = r * (t->localScale.x * t->localScale.y < 0 ? -1.0f : 1.0f) + t->localRotation;
  return r;
}

void Transform::SetRotation(float worldDegrees) {
  const Transform* p = parent();
  float parentRot = p ? p->rotation() : 0;
  // The sign is its own inverse, so multiplying undoes it: for -20 in that case, (-20 - 10) * -1 =
  // 30.
  localRotation = (worldDegrees - parentRot) * parentRotationSign();
}

// Multiplies axis by axis and ignores rotation, so it is inexact where a rotated child sits under
// a non-uniform scale.
Vector3 Transform::lossyScale() const {
  Vector3 s = localScale;
  for (const Transform* t = parent(); t; t = t->parent()) {
    s.x *= t->localScale.x;
    s.y *= t->localScale.y;
    s.z *= t->localScale.z;
  }
  return s;
}

Vector2 Transform::right() const {
  return localToWorldMatrix().ApplyVector({1, 0}).normalized();
}
Vector2 Transform::up() const {
  return localToWorldMatrix().ApplyVector({0, 1}).normalized();
}
