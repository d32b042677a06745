#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "player/DeathCause.h"

class Collider2D;
class PlayerAnimatorControl;
class PlayerMotionControl;
class PlayerOutfitController;
class PlayerWeaponControl;
class Rigidbody2D;

// The player character's main component: its state, its death, and its contacts with enemies and enemy
// bullets. The player object carries five components that find each other when created (this one, the
// motion, weapon, animator and outfit controls), a kinematic physics body and a trigger contact area.
//
// A contact with an enemy's body (tagged "Enemy") or an enemy bullet ("EnemyAmmo") knocks off one armour
// piece, or kills when no armour is left. The side d of a contact is +1 when the player's x minus the
// other's x is 0 or more, else -1; the death spins the player by d.
class PlayerMain : public Component {
 public:
  enum class ePlayerState : int32_t { IDLE = 0, SWING_RIGHT = 1, SWING_LEFT = 2 };

  // The dying tumble: one upward push and a spin (force mode), and how long before the level is lost.
  static constexpr float kDieUpForce = 50;
  static constexpr float kDieTorque = 300;
  static constexpr float kDieDelay = 0.75f;
  // Depth of the hit effect made at the player's death.
  static constexpr float kDieEffectDepth = -2;
  // The player's blood on its death starts this far above its root (the chest), world units.
  static constexpr float kWoundHeight = 0.5f;

  PlayerMain();

  ePlayerState State = ePlayerState::IDLE;
  Ref<PlayerMotionControl> myMotionControl;
  Ref<PlayerAnimatorControl> myAnimatorControl;
  Ref<PlayerWeaponControl> myWeaponControl;
  Ref<PlayerOutfitController> myOutfit;
  // Set by the first fatal hit; never cleared (the next run makes a new player).
  bool isDead = false;
  // What dealt the fatal hit (NONE while alive); read by the end panel, by no rule of play.
  eDeathCause deathCause = eDeathCause::NONE;
  Ref<Rigidbody2D> myRigidbody;
  Ref<Collider2D> myCollider;

  // The player leaves its floor (a cleared or postponed stage): pending sight shows are dropped.
  void ResetForNewStage();
  void SetState(ePlayerState state) { State = state; }
  // The fatal hit; direction (+1 or -1) is the player's side seen from what killed it. Once only.
  void Die(float direction);

  void OnTriggerEnter2D(Collider2D& other) override;

 protected:
  void Awake() override;
  void Start() override;

 private:
  Sequence IDieing(float direction);
  float SideOf(const GameObject& other) const;
  // The cause of a fatal contact from `other` (tagged "Enemy" or "EnemyAmmo") on side `d` (SideOf).
  eDeathCause CauseOf(const GameObject& other, float d) const;
};
