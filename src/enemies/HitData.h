#pragma once

#include <cstdint>

#include "platform/core/Ref.h"
#include "platform/physics/Collider2D.h"

// One contact with an enemy hit zone: which zone was touched and by what. Built per contact and read-only
// afterwards. Collider is the contact area that entered the zone (a bullet's own), or empty for a death
// without contact.
struct HitData {
  enum class eType : int32_t { HEAD = 0, BODY = 1 };

  HitData(Collider2D* collider, eType type) : Type(type), Collider(collider) {}

  const eType Type;
  const Ref<Collider2D> Collider;
};
