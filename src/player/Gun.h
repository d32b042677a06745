#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"

class LineRenderer;
class ParticleSystem;
class Template;

// A gun in a character's hand (the player's arm or a gunman's). Its barrel lies along its local +x axis.
// When first active it builds its laser sight: a copy of CommonGun's laser template just in front of the
// muzzle, so that the vector from the muzzle to the sight object is the line of fire. The sight starts
// hidden; the player's weapon control shows it while aiming.
class Gun : public Component {
 public:
  // Recoil: how far back the gun goes (local units) and how fast (units per second).
  static constexpr float kRecoilDistance = 0.1f;
  static constexpr float kRecoilSpeed = 3;
  // The sight object sits this far in front of the muzzle, along the barrel.
  static constexpr float kSightOffset = 0.1f;

  // The muzzle point where bullets appear (authored).
  Ref<GameObject> AmmoInstPos;
  // The laser sight object and the line inside it (made when first active).
  Ref<GameObject> DirectionChecker;
  Ref<LineRenderer> Laser;
  // Not read: bullets come from the gun's catalogue record.
  const Template* prfAmmo = nullptr;
  // Muzzle flash, played for every bullet (authored).
  Ref<ParticleSystem> GunShot;
  // Rest x for the recoil, and the full-length end of the sight line (line space).
  float StartX = 0;
  Vector3 StartEndPos{};

  // Kicks the gun back and returns it, restarting a kick in progress from where the gun is.
  void Recoil();
  // The sight line ends `distance` units from the sight object (its second point becomes (distance, 0, 0)).
  void SetEnd(float distance);
  // The sight line back to full length.
  void ResetEnd();

  // World position of the muzzle (the gun's own position when it has none).
  Vector3 MuzzlePosition() const;
  // Unit 2D vector from the muzzle to the sight object: the line of fire. Before the sight exists it is
  // the barrel's direction, which is the same line.
  Vector2 FireDirection() const;

 protected:
  void Start() override;

 private:
  Sequence IRecoil();
  // Along the gun's own x axis, in its parent's units.
  void MoveAlongBarrel(float distance);
};
