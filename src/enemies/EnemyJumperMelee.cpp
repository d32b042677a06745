#include "enemies/EnemyJumperMelee.h"

#include "platform/core/Time.h"
#include "player/PlayerCreator.h"
#include "player/PlayerMain.h"
#include "services/InGameAudioControl.h"

namespace {
constexpr std::string_view kSelf = "EnemyJumperMelee";
}  // namespace

EnemyJumperMelee::EnemyJumperMelee() {
  MovementSpeed = 2;
}

void EnemyJumperMelee::Start() {
  EnemyMelee::Start();
  StartPosition = transform().position();
  transform().Translate(Vector3{0, kLeapHeight, 0});
  SetWalkAnim(true);
  StartSequence("IStartRotateAnim", IStartRotateAnim());
}

void EnemyJumperMelee::Update() {
  if (StartNormalWalking) EnemyMelee::Update();
}

Sequence EnemyJumperMelee::IStartRotateAnim() {
  float total = 0;
  const Vector3 from = transform().position();
  // Without a player the leap drops straight back onto the spawn point.
  Vector3 target = StartPosition;
  // Short of the player in x, at its own standing height: the player's root stands lower than an
  // enemy's, and a leap aimed there would sink the feet into the floor until the landing.
  if (const PlayerMain* player = PlayerCreator::ActivePlayerMain.get())
    target = {player->transform().position().x - FacingSign() * StopDistanceToPlayer, StartPosition.y,
              from.z};
  const Vector2 line = target.xy() - from.xy();
  const Vector2 dir = line.normalized();
  // Covers the whole line in kLeapTime (0 when the enemy already stands on the target).
  const float speed = dir.magnitude() > 0 ? line.magnitude() / (dir.magnitude() * kLeapTime) : 0;
  const float spin = 360 / kLeapTime;
  if (InGameAudioControl* audio = InGameAudioControl::Require(kSelf)) audio->PlayAudio(audio->BossSpin, 0);

  while (total < 360 || transform().position().y > target.y) {
    if (const float above = transform().position().y - target.y; above > 0) {
      Vector2 step = dir * (Time::deltaTime * speed);
      // The last step ends on the target's height rather than below it.
      if (step.y < -above) step = step * (above / -step.y);
      transform().Translate(Vector3{step.x, step.y, 0});
    }
    if (total < 360) {
      total += Time::deltaTime * spin;
      transform().SetRotation(transform().rotation() + Time::deltaTime * spin);
    }
    co_await NextFrame();
  }
  transform().localRotation = 0;
  const Vector3 at = transform().position();
  transform().SetPosition({at.x, StartPosition.y, at.z});
  StartNormalWalking = true;
  co_await NextFrame();
}
