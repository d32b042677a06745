/*
 * Moves the camera rig in two ways that share SmoothDamp and one velocity. FixedUpdate follows the
 * target upward, but only in the GAME state; the menu calls start a sequence that glides the rig
 * frame by frame until it is close enough. Reset skips the smoothing and places the rig directly.
 * The boss move and the shake are handed to other components.
 */
#include "player/CameraFollow.h"

#include <algorithm>
#include <cmath>

#include "gameflow/GameStateManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/Time.h"
#include "player/CameraShake.h"

namespace {
float Dot(Vector3 a, Vector3 b) {
  return a.x * b.x + a.y * b.y + a.z * b.z;
}
}  // namespace

Vector3 CameraFollow::SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime,
                                 float maxSpeed, float deltaTime) {
  // A smoothing time of 0 would divide by zero; the smallest sensible one arrives almost at once.
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  // Approximates exp(-x) without calling it. With smoothTime 0.1 and deltaTime 0.02, omega is 20,
  // x is 0.4 and e is about 0.67.
  const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

  Vector3 change = current - target;
  const float maxChange = maxSpeed * smoothTime;
  // Limits speed by limiting the distance smoothed over: 20 units per second at 0.1 seconds allows
  // at most 2 units.
  if (change.sqrMagnitude() > maxChange * maxChange) change = change.normalized() * maxChange;
  const Vector3 workingTarget = current - change;

  const Vector3 temp = (velocity + change * omega) * deltaTime;
  velocity = (velocity - temp * omega) * e;
  Vector3 result = workingTarget + (change + temp) * e;

  // A positive product means the result lies beyond the target as seen from the start point.
  if (Dot(target - current, result - target) > 0) {
    result = target;
    velocity = Vector3{};
  }
  return result;
}

void CameraFollow::Awake() {
  RegisterInstance();
  StartPosition = transform().position();
}

void CameraFollow::Start() {
  PlaceAtStart();
}

void CameraFollow::OnDestroy() {
  ClearInstance();
}

void CameraFollow::SetPlayerTransform(GameObject* player) {
  TargetTransform = player;
}

void CameraFollow::Reset() {
  PlaceAtStart();
}

void CameraFollow::PlaceAtStart() {
  transform().SetPosition(StartPosition);
}

void CameraFollow::FixedUpdate() {
  if (GameStateManager::GAME_STATE != GameState::GAME) return;
  GameObject* followed = TargetTransform.get();
  if (!followed) return;
  const Vector3 target = followed->transform().position() + PositionOffset;
  const Vector3 current = transform().position();
  // Never down: the player only climbs during a run, and a dying player's fall must not pull the view.
  if (target.y < current.y) return;
  const Vector3 next =
      SmoothDamp(current, target, velocityVector, followSpeed, MaxFollowSpeed, Time::fixedDeltaTime);
  transform().SetPosition({current.x, next.y, current.z});
}

void CameraFollow::SetMainMenu() {
  StartMenuMove(StartPosition);
}

void CameraFollow::SetMarketMenu() {
  const Vector3 p = transform().position();
  StartMenuMove({p.x, kMarketViewY, p.z});
}

void CameraFollow::StartMenuMove(Vector3 target) {
  // Two glides at once would both write the position and the shared velocity, so the old one ends
  // first.
  StopAllSequences();
  StartSequence("ISetCameraPos", ISetCameraPos(target));
}

Sequence CameraFollow::ISetCameraPos(Vector3 target) {
  for (;;) {
    const Vector3 p = transform().position();
    // z is left out of the distance because the glide never changes it.
    if (Vector2::Distance(p.xy(), target.xy()) <= kMenuMoveCloseness) co_return;
    const Vector3 next = SmoothDamp(p, target, velocityVector, followSpeed, MaxFollowSpeed, Time::deltaTime);
    transform().SetPosition({next.x, next.y, p.z});
    co_await NextFrame();
  }
}

void CameraFollow::PlayBossFirstCame() {
  if (Animator* animator = myCamAnimator.get()) animator->Play("LinearMoveBossCame");
}

void CameraFollow::StartShake() {
  if (CameraShake* shaker = myShaker.get()) shaker->shakeDuration = kShakeSeconds;
}
