#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Rigidbody2D;

// An armour piece, worn by an enemy (in its Armors slots) or by the player. It absorbs damage until its
// points run out, then flies off on its physics body: kinematic while worn, dynamic once broken, and
// removed two seconds later. The kind of a piece is its Type, not its class.
class BaseArmor : public Component {
 public:
  enum class eType : int32_t { HEAD = 0, BODY = 1 };

  // Torque of a piece thrown off, and how long it flies before it is removed (seconds).
  static constexpr float kBreakTorque = 500;
  static constexpr float kBrokenLifetime = 2;

  BaseArmor() = default;
  BaseArmor(eType type, int hitCount) : Type(type), HitCount(hitCount) {}

  eType Type = eType::BODY;
  // Armour points: the damage the piece still absorbs; it breaks at 0 or less.
  int32_t HitCount = 1;
  Ref<Rigidbody2D> myRigidbody;

  // Absorbs a hit of `damage` points; returns true when this hit broke the piece. torqueDirection (+1 or
  // -1) is the wearer's facing sign: the piece is thrown the other way, away from the player.
  bool HitArmor(int damage, float torqueDirection);
  // Knocks the piece off without a hit (its wearer died): no effect, no sound, no push, only the spin.
  void BreakArmor(float torqueDirection);

 protected:
  void Start() override;

 private:
  Rigidbody2D* Body();
  void Release(float torqueDirection);
};
