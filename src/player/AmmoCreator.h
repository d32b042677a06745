#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SingleInstance.h"
#include "platform/core/Vector3.h"

class Gun;
class GunItem;
class Template;

// The bullet factory shared by the player and the gunmen. A shot (start point, direction, gun record,
// the gun that fires, push strength) becomes the record's BulletCount bullets, each turned at random by
// up to DistortionAngle degrees from the one before and made PeriodOfFireTime after it. Every bullet
// comes with a spent shell, the gun's sound, the muzzle flash and a recoil. The delayed bullets are this
// component's own sequences, so stopping them drops every bullet not yet made, whoever fired it.
// It owns every bullet it makes until Reset.
class AmmoCreator : public Component, public SingleInstance<AmmoCreator> {
 public:
  // Pushes of the shell, force mode: up, back against the shot, and a spin; and how long it lives.
  static constexpr float kShellUpMin = 30, kShellUpMax = 40;
  static constexpr float kShellBackMin = 15, kShellBackMax = 20;
  static constexpr float kShellTorqueMin = 300, kShellTorqueMax = 400;
  static constexpr float kShellLifetime = 1.5f;
  // The shell appears at this fraction of the shot's x (nearer the centre than the muzzle).
  static constexpr float kShellXFactor = 0.35f;

  // Every bullet made since the last Reset, in creation order; entries already gone stay until then.
  std::vector<Ref<GameObject>> CreatedArrows;

  // One shot. direction need not be unit length. gunItem must outlive the shot (the catalogue does):
  // a delayed bullet reads its damage when it is made.
  void CreateBullet(Vector3 position, Vector2 direction, const GunItem& gunItem, Gun* gunObject,
                    float bulletSpeed);
  // One bullet and its shell, at once; returns the bullet (null when prfAmmo is unset).
  GameObject* CreateBullet(const Template* prfAmmo, Vector3 position, Vector2 direction, float bulletSpeed,
                           int damage);

  // Drops the bullets not yet made and destroys every bullet still flying.
  void Reset();
  // Drops the bullets not yet made (a stage change, the player dying); bullets in flight fly on.
  void ResetForStageChange();

  // Turns v counter-clockwise by `degrees`.
  static Vector2 Rotate(Vector2 v, float degrees);
  // The unsigned angle between +x and v, 0..180 degrees (0 for a zero vector).
  static float AngleFromRight(Vector2 v);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  Sequence ICreateBullet(Vector3 position, Vector2 direction, const GunItem* gunItem, Ref<Gun> gunObject,
                         float bulletSpeed, float delayTime);
  void MakeShell(Vector3 position, float rotation, Vector2 direction);
};
