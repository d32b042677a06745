#pragma once

#include <string_view>

#include "platform/core/Affine2.h"
#include "platform/core/Vector3.h"

class GameObject;

// Position, rotation and scale of a scene object, relative to its parent.
// Local values are plain fields; world values are computed through the parents on each call.
// z is depth: it adds up through the parents and is not rotated. Rotation is about z, in degrees,
// counter-clockwise. A negative x (or y) scale mirrors the object and everything below it.
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  Vector3 localPosition{};
  float localRotation = 0;  // degrees about z
  Vector3 localScale{1, 1, 1};

  GameObject& gameObject() const { return owner_; }
  Transform* parent() const;
  // Keeps the world position, rotation and scale when worldPositionStays (as far as an affine map allows).
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const;
  Transform* GetChild(int index) const;
  // A direct child by name, or a path of names separated by '/'; null when absent. Inactive children count.
  Transform* Find(std::string_view path) const;

  // Parent-to-world map of this object's local frame (without z).
  Affine2 localToWorldMatrix() const;
  Affine2 worldToLocalMatrix() const { return localToWorldMatrix().Inverse(); }

  Vector3 position() const;
  // position().z alone (the depth the world is drawn in), without the x and y map.
  float depth() const;
  void SetPosition(Vector3 world);
  // World rotation in degrees; each mirroring ancestor turns the direction of the rotations below it.
  float rotation() const;
  void SetRotation(float worldDegrees);
  Vector3 lossyScale() const;
  // Unit vectors of the local x and y axes in the world (mirroring included).
  Vector2 right() const;
  Vector2 up() const;

  Vector2 TransformPoint(Vector2 local) const { return localToWorldMatrix().Apply(local); }
  Vector2 InverseTransformPoint(Vector2 world) const { return worldToLocalMatrix().Apply(world); }
  void Translate(Vector3 worldDelta) { SetPosition(position() + worldDelta); }
  void Rotate(float degrees) { localRotation += degrees; }

 private:
  // Map of the parent's frame to the world (identity for a root).
  Affine2 parentToWorld() const;
  float parentRotationSign() const;
  GameObject& owner_;
};
