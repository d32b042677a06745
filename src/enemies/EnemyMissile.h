#pragma once

#include <cstdint>

#include "enemies/BaseEnemy.h"
#include "platform/core/Ref.h"

class Gun;

// The gunman: walks in from its side until it is StopDistanceToPlayer from the player and inside the view
// (|x| at most kStopWithinX, so the player can see and shoot it), stops, waits
// FireDelayAfterStop seconds and then shoots along its gun's line (it does not aim) every
// 1.25 x FireDelayAfterStop seconds until it dies or play stops. Its gun is one of the catalogue's enemy
// guns, held in WeaponParents; the bullets come from the bullet factory with the gun's count, spread
// and spacing. Approach and shooting happen only in the GAME state.
class EnemyMissile : public BaseEnemy {
 public:
  // Push given to every bullet by the bullet factory (force mode).
  static constexpr float kBulletSpeed = 75;
  // The wait between volleys, as a multiple of FireDelayAfterStop.
  static constexpr float kVolleyPeriodFactor = 1.25f;
  // The view shows |x| <= 3.6; a shooter stops no farther out than this, its whole body on the screen. An
  // enemy that enters at x = +-4.2 while the player still walks in from the stairs is within its stop
  // distance at once and would otherwise shoot from off the screen.
  static constexpr float kStopWithinX = 3.0f;

  // Index into CommonGun::EnemyGuns.
  int32_t GunId = 0;
  // The hand that holds the gun; the gun's barrel points along the hand's local +x.
  Ref<GameObject> WeaponParents;
  Ref<Gun> myGun;
  // Units per second while approaching.
  float StartSpeed = 2;
  // Units of horizontal distance from the player at which the gunman stops (at this distance or less).
  float StopDistanceToPlayer = 3;

 protected:
  // Seconds; the shared setting as it stands when the gunman becomes active.
  float FireDelayAfterStop = 1;
  bool isFireStarted = false;
  // The hand's local rotation when first active (degrees); kept, not read.
  float StartWeaponPos = 0;

  void Start() override;
  void Update() override;
  // Replaces the held gun with a copy of EnemyGuns[gunId]'s gun template (none, with an error line, for
  // an id outside the list).
  void SetGun(int gunId);

 private:
  Sequence IFire();
};
