#pragma once

#include <cstdint>
#include <vector>

#include "enemies/BaseArmor.h"
#include "enemies/HitData.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Animator;
class Transform;

// What every enemy shares: health, the armour it wears, the reaction to the player's bullets, death with
// its physics tumble, facing the player, and the walk animation with its footsteps. The enemy's root
// carries exactly one component derived from this; bullets reach it only through the ColliderEventHandler
// relays of its hit zones.
//
// The facing sign s of an enemy is the sign of its horizontal scale (+1 for 0); after Rescale it points
// from the enemy toward the player. Hits are in whole damage points; a headshot counts double.
class BaseEnemy : public Component {
 public:
  BaseEnemy();

  // Death tumble: the root's new body and how long the dead enemy stays before it is removed (seconds).
  static constexpr float kDeadBodyMass = 0.1f;
  static constexpr float kDeadLifetime = 1;
  // Where the effects of a hit are made, above the enemy's position (world units).
  static constexpr float kDieEffectHeight = 0.85f;
  static constexpr float kCoinHeight = 0.75f;
  // Camera shake started by every headshot, seconds.
  static constexpr float kHeadshotShakeTime = 0.15f;

  Transform* myTransform = nullptr;
  Animator* myAnimator = nullptr;
  // Remaining health; the enemy dies at 0 or less.
  float Health = 1;
  float StartHealth = 1;
  // Armour slots: 0 the body armour, 1 the helmet. A slot whose piece broke is emptied, not removed.
  std::vector<Ref<BaseArmor>> Armors;
  // A child at the enemy's feet; its local y is 0 or below. The spawner lifts a new enemy by |y|.
  Ref<GameObject> LowestPoint;
  bool isDead = false;
  bool isBoss = false;
  bool isCustimizationEnabled = false;
  // Index into CommonVariables::EnemyAnimWalkingKeys, chosen when first active.
  int32_t AnimWalkKey = 0;
  // The player bullets this enemy has already taken: a bullet counts once per enemy.
  std::vector<Ref<GameObject>> CrashedBullets;

  // A contact of one of the hit zones (delivered by the operation name "vOnTriggerEnter2D").
  virtual void vOnTriggerEnter2D(const HitData& hitData);
  // Kills the enemy at once, as a body hit without damage, score or hit effects. Nothing when dead.
  void DieDirect();
  // Turns the enemy to face the player by the sign of its horizontal scale (a player straight above or
  // below counts as to the right). Without a player it stays as it is.
  void Rescale();
  // Health / StartHealth: 1 unhurt, 0 or below once dead (negative after an overkill).
  float GetHealthPerct() const;
  // Animation event at each footstep of the walk animation.
  virtual void OnAnimWalk();

  // The facing sign s.
  float FacingSign() const;
  // The local y of LowestPoint (0 when unset).
  float LowestPointY() const;
  // A number stable for the enemy's life and different for every enemy made in this process.
  int identity() const { return identity_; }

 protected:
  void Start() override;
  void Update() override {}

  virtual void TakeDamage(const HitData& hitData, int damage, bool isHeadshot);
  virtual void Die(const HitData& hitData);
  void SetWalkAnim(bool state);
  bool isBodyArmor() const;
  bool isHelmet() const;
  void SetBodyArmorNull();
  void SetHelmetNull();

 private:
  bool HasArmor(BaseArmor::eType type) const;
  void ClearArmor(BaseArmor::eType type);
  BaseArmor* Slot(size_t index) const;

  int identity_;
};
