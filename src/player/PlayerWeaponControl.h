#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Gun;
class GunItem;
class PlayerMain;

// The player's arm, the gun in it, the sweep, the laser sight and the shot. While a shot button is held
// the arm (WeaponParents, the weapon pivot) sweeps up and down between just below 0 and just above 30
// degrees at 25 degrees per second (each held button sweeps once per frame) and the sight shows after
// 0.1 s of aiming; a release fires along the arm. After a shot the arm is blocked for the burst
// (FirePeriod / 5 x BulletCount) and the next shot waits for the reload (FirePeriod). With no button held
// the arm eases back to its rest pose. Angles are the pivot's local rotation, so they mirror with the
// player: raising always points the gun upward on the facing side.
class PlayerWeaponControl : public Component {
 public:
  static constexpr float kSweepSpeed = 25;        // degrees per second
  static constexpr float kSweepUpperLimit = 30;   // degrees; above it the arm turns down
  static constexpr float kLaserLength = 4;        // world units the sight's ray looks ahead
  static constexpr float kBulletSpeed = 65;       // push of each bullet (force mode)
  static constexpr float kSightShowDelay = 0.1f;  // seconds of aiming before the sight shows
  static constexpr float kRestRate = 10;          // fraction per second of the way back to rest

  Ref<PlayerMain> myMain;
  // The weapon pivot (authored): the gun sits at its origin; its local rotation is the aim angle.
  Ref<GameObject> WeaponParents;
  // Index of the carried gun in CommonGun::Guns.
  int32_t GunId = 0;
  Ref<Gun> myGun;
  // The pivot's local rotation when first active: the rest pose.
  float StartWeaponPos = 0;
  // +1 raises the arm, -1 lowers it.
  float RotationDirection = 1;
  bool isReloaded = false;  // a shot may be fired
  bool isReloading = false;
  bool isFiring = false;  // the burst of the last shot is not over: no sweep, turn or return to rest

  // Replaces the gun in the arm and stores the choice ("SELECTED_GUN"). An id outside the catalogue is
  // refused with an error line and the carried gun stays.
  void SetGun(int gunId);
  // One sweep step.
  void RotateWeapon();
  // Ends the sight line on the first enemy within reach along the barrel.
  void LaserRaycast();
  // A release: fires when ready and on a stage; the next sweep starts upward in any case.
  void ShotTheGun();
  // Cancels every pending show of the sight; the arm does not move.
  void SetDefaultWeaponPos();

  // The aim angle, -180..180 degrees (the pivot's local rotation read as the sweep reads it).
  float AimAngle() const;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  Sequence IReload(float firePeriod);
  Sequence IResetPosAfterFireFinished(float burstTime);
  Sequence IActivateDirectionChecker();
  GunItem* CarriedGunItem() const;
};
