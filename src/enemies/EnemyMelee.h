#pragma once

#include "enemies/BaseEnemy.h"

// An enemy that walks straight at the player carrying a hand weapon and kills by touching the player.
// Its speed is the shared melee speed as it stands when the enemy becomes active.
class EnemyMelee : public BaseEnemy {
 public:
  // Attack range: the attack animation plays while |world x| is below this (the player stands at x 0).
  static constexpr float kMeleeReach = 0.75f;
  // Where a drawn weapon sits in the hand: in front of the hand by this depth.
  static constexpr float kWeaponDepth = -0.5f;
  static constexpr float kWeaponMass = 0.1f;

  // Units per second.
  float MovementSpeed = 2;
  // The hand that holds the weapon.
  Ref<GameObject> WeaponsParent;
  Ref<GameObject> CreatedWeapon;

 protected:
  void Start() override;
  void Update() override;
  void Die(const HitData& hitData) override;

 public:
  void OnAnimWalk() override;

 private:
  void CreateMelee();
};
