#pragma once

#include <cstdint>

#include "platform/core/Component.h"

class SpriteRenderer;

// A bullet in flight (the player's, tagged "PlayerAmmo", or an enemy's, tagged "EnemyAmmo"). It flies on
// its own physics body; whatever it hits removes it, and it removes itself once it leaves the play area.
// Its damage arrives after it is made, through the message "SetDamage" (an int).
class BaseBullet : public Component {
 public:
  // Half the width of the play area, world units: beyond it a bullet is gone.
  static constexpr float kPlayAreaHalfWidth = 3.6f;

  BaseBullet();

  SpriteRenderer* renderer = nullptr;  // the bullet's picture; not read by the game
  int32_t Damage = 1;

  void SetDamage(int damage);

 protected:
  void Update() override;
};
