/*
 * Builds the gun's laser sight, plays its recoil and tells where and in which direction a shot
 * leaves. Start has to run before the rest is meaningful: it records the rest x that IRecoil
 * measures against and the line end that ResetEnd restores.
 */
#include "player/Gun.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Mathf.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "platform/render/LineRenderer.h"
#include "player/CommonGun.h"

namespace {
constexpr std::string_view kSelf = "Gun";
}  // namespace

void Gun::Start() {
  StartX = transform().localPosition.x;
  const CommonGun* catalogue = CommonGun::Require(kSelf);
  if (catalogue == nullptr || catalogue->prfLaser == nullptr) {
    Log::Error("Gun: " + gameObject()->name + " has no laser sight template to copy");
    return;
  }
  GameObject* sight = Instantiate(*catalogue->prfLaser, gameObject());
  if (sight == nullptr) return;
  DirectionChecker = sight;
  Laser = sight->GetComponentInChildren<LineRenderer>(true);
  const Vector3 muzzle = AmmoInstPos ? AmmoInstPos->transform().localPosition : Vector3{};
  sight->transform().localPosition = muzzle + Vector3{kSightOffset, 0, 0};
  sight->SetActive(false);
  // Read before any SetEnd call shortens the line, since this is the only record of its full
  // length.
  if (Laser) StartEndPos = Laser->GetPosition(1);
}

void Gun::Recoil() {
  // StartX is not captured again, so a kick that interrupts another still returns to the original
  // rest position.
  StopSequence("IRecoil");
  StartSequence("IRecoil", IRecoil());
}

Sequence Gun::IRecoil() {
  // The check comes before each step, so the kick can overshoot: with an unrotated gun and 0.02 s
  // frames a step is 0.06, and it turns back at 0.12 rather than 0.1.
  while (transform().localPosition.x > StartX - kRecoilDistance) {
    MoveAlongBarrel(-kRecoilSpeed * Time::deltaTime);
    co_await NextFrame();
  }
  // The last step may pass the rest x by less than one step; it is not snapped back.
  while (transform().localPosition.x < StartX) {
    MoveAlongBarrel(kRecoilSpeed * Time::deltaTime);
    co_await NextFrame();
  }
}

void Gun::MoveAlongBarrel(float distance) {
  // localPosition is measured on the parent's axes, so the distance is split by the gun's own
  // angle; at 90 degrees it goes entirely into y.
  const float radians = transform().localRotation * Mathf::Deg2Rad;
  transform().localPosition += Vector3{std::cos(radians) * distance, std::sin(radians) * distance, 0};
}

void Gun::SetEnd(float distance) {
  if (Laser) Laser->SetPosition(1, {distance, 0, 0});
}

void Gun::ResetEnd() {
  if (Laser) Laser->SetPosition(1, StartEndPos);
}

Vector3 Gun::MuzzlePosition() const {
  return AmmoInstPos ? AmmoInstPos->transform().position() : transform().position();
}

Vector2 Gun::FireDirection() const {
  if (DirectionChecker)
    return (DirectionChecker->transform().position().xy() - MuzzlePosition().xy()).normalized();
  return transform().right();
}
