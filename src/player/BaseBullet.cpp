/*
 * Takes a bullet's damage from a message and destroys the bullet once it has flown too far
 * sideways.
 */
#include "player/BaseBullet.h"

#include <any>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"

BaseBullet::BaseBullet() {
  OnMessage("SetDamage", [this](const std::any& value) {
    if (const int* damage = std::any_cast<int>(&value))
      SetDamage(*damage);
    else
      Log::Warning("SetDamage: the value is not an int; the bullet keeps damage " + std::to_string(Damage));
  });
}

void BaseBullet::SetDamage(int damage) {
  Damage = damage;
}

void BaseBullet::Update() {
  // Tests both sides: x = -3.7 destroys it, x = 3.6 does not.
  if (std::abs(transform().position().x) > kPlayAreaHalfWidth) Destroy(gameObject());
}
