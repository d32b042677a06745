/*
 * Turns one shot into bullets spread over time. The shot call draws the directions up front and
 * starts one sequence per bullet; each sequence waits out its delay, builds its bullet through the
 * other overload, then plays the sound and works the gun. Building a bullet also records it in
 * CreatedArrows and throws out a shell. Both resets stop the waiting sequences, but only Reset
 * goes on to destroy the recorded bullets.
 */
#include "player/AmmoCreator.h"

#include <any>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Mathf.h"
#include "platform/core/Random.h"
#include "platform/core/RefList.h"
#include "platform/core/Scene.h"
#include "platform/core/Template.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ParticleSystem.h"
#include "player/CommonGun.h"
#include "player/Gun.h"
#include "player/GunItem.h"
#include "services/InGameAudioControl.h"

namespace {
constexpr std::string_view kSelf = "AmmoCreator";
}  // namespace

void AmmoCreator::Awake() {
  RegisterInstance();
}

void AmmoCreator::OnDestroy() {
  ClearInstance();
}

Vector2 AmmoCreator::Rotate(Vector2 v, float degrees) {
  const float r = degrees * Mathf::Deg2Rad;
  const float c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

float AmmoCreator::AngleFromRight(Vector2 v) {
  const Vector2 unit = v.normalized();
  // Without this return a zero vector would reach acos(0) and read as 90 degrees.
  if (unit == Vector2{}) return 0;
  // Rounding can leave unit.x just above 1, where acos gives NaN, hence the clamp.
  return std::acos(Mathf::Clamp(unit.x, -1, 1)) * Mathf::Rad2Deg;
}

void AmmoCreator::CreateBullet(Vector3 position, Vector2 direction, const GunItem& gunItem, Gun* gunObject,
                               float bulletSpeed) {
  const int count = gunItem.BulletCount;
  const float spread = gunItem.DistortionAngle;
  if (count <= 0) return;
  if (count == 1) {
    const Vector2 turned = Rotate(direction, Random::Range(-spread, spread));
    StartSequence("ICreateBullet", ICreateBullet(position, turned, &gunItem, gunObject, bulletSpeed, 0));
    return;
  }
  // The turns add up, so a burst wanders: bullet i is off by at most (i + 1) x spread.
  Vector2 current = direction;
  // Each delay grows with the index: at a PeriodOfFireTime of 0.1 three bullets wait 0, 0.1 and
  // 0.2 seconds, and all start from the position passed in.
  for (int i = 0; i < count; ++i) {
    current = Rotate(current, Random::Range(-spread, spread));
    StartSequence("ICreateBullet", ICreateBullet(position, current, &gunItem, gunObject, bulletSpeed,
                                                 gunItem.PeriodOfFireTime * float(i)));
  }
}

// Position and direction are taken by value because the sequence outlives the call that starts it.
Sequence AmmoCreator::ICreateBullet(Vector3 position, Vector2 direction, const GunItem* gunItem,
                                    Ref<Gun> gunObject, float bulletSpeed, float delayTime) {
  // A delay of 0 still waits for the next frame.
  co_await WaitForSeconds(delayTime);
  CreateBullet(gunItem->prfAmmo, position, direction, bulletSpeed, gunItem->Damage);
  if (InGameAudioControl* audio = InGameAudioControl::Require(kSelf))
    audio->PlayAudio(gunItem->SoundEffectId, GunItem::kSoundVolume);
  // The gun may be gone by now (its gunman died, the player changed gun): no flash, no recoil.
  if (Gun* gun = gunObject.get()) {
    if (ParticleSystem* flash = gun->GunShot.get()) flash->Play();
    gun->Recoil();
  }
}

GameObject* AmmoCreator::CreateBullet(const Template* prfAmmo, Vector3 position, Vector2 direction,
                                      float bulletSpeed, int damage) {
  if (prfAmmo == nullptr) {
    Log::Error("AmmoCreator: a gun without a bullet template fired");
    return nullptr;
  }
  // A shot below the horizontal gets the rotation of its mirror image above it.
  const float rotation = AngleFromRight(direction);
  GameObject* bullet = Instantiate(*prfAmmo, position, rotation);
  if (bullet == nullptr) return nullptr;
  // The value must be held as a plain int: BaseBullet casts to exactly that type and otherwise
  // keeps its old damage.
  bullet->SendMessage("SetDamage", std::any(damage));
  // The push uses the signed direction, so a downward shot flies down although its rotation is
  // unsigned.
  if (Rigidbody2D* body = bullet->GetComponent<Rigidbody2D>())
    body->AddForce(direction.normalized() * bulletSpeed, ForceMode2D::Force);
  AppendKeepingLive(CreatedArrows, bullet);
  MakeShell(position, rotation, direction);
  return bullet;
}

void AmmoCreator::MakeShell(Vector3 position, float rotation, Vector2 direction) {
  const CommonGun* catalogue = CommonGun::Require(kSelf);
  if (catalogue == nullptr || catalogue->prfShell == nullptr) return;
  GameObject* shell =
      Instantiate(*catalogue->prfShell, {kShellXFactor * position.x, position.y, position.z}, rotation);
  if (shell == nullptr) return;
  // A shot to the right gives s = 1: the shell is pushed toward -x with positive torque. A shot to
  // the left reverses both.
  const float s = Mathf::Sign(direction.x);
  if (Rigidbody2D* body = shell->GetComponent<Rigidbody2D>()) {
    body->AddForce({0, Random::Range(kShellUpMin, kShellUpMax)});
    body->AddForce({-s * Random::Range(kShellBackMin, kShellBackMax), 0});
    body->AddTorque(Random::Range(kShellTorqueMin, kShellTorqueMax) * s);
  }
  Destroy(shell, kShellLifetime);
}

void AmmoCreator::Reset() {
  // Stopped first, so no waiting bullet can be made after the list is emptied.
  StopAllSequences();
  for (Ref<GameObject>& bullet : CreatedArrows)
    if (GameObject* object = bullet.get()) Destroy(object);
  CreatedArrows.clear();
}

// CreatedArrows is left alone, so a later Reset can still destroy the bullets in flight.
void AmmoCreator::ResetForStageChange() {
  StopAllSequences();
}
