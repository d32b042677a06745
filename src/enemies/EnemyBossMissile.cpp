/*
 * Runs the boss's stay on a floor as a chain of named sequences on top of the gunman's approach
 * and fire. Arrive records the floor position and starts the drop, and TakeDamage then either
 * starts the knock-back and the walk-off or, on death, the coins and the win. The sequences share
 * flags: isOnStart shuts out hits during the drop, isHitEffectWorking holds the walk-off until the
 * knock-back ends, and isFireStarted keeps the inherited Update from walking the boss in again.
 * The level hears of the outcome through OnStagePostponed or OnLevelFinished.
 */
#include "enemies/EnemyBossMissile.h"

#include <algorithm>
#include <cmath>

#include "enemies/EffectCreator.h"
#include "enemies/GameFeel.h"
#include "levels/LevelController.h"
#include "levels/MainLevelManager.h"
#include "platform/core/Mathf.h"
#include "platform/core/Time.h"
#include "platform/services/Haptics.h"
#include "player/CameraFollow.h"
#include "player/GameMenuControl.h"
#include "player/PlayerCreator.h"
#include "player/PlayerMain.h"
#include "services/InGameAudioControl.h"

namespace {
constexpr std::string_view kSelf = "EnemyBossMissile";
// Horizontal distance to the player, or none without one.
bool DistanceToPlayer(const Transform& boss, float& distance, float* signedDx = nullptr) {
  const PlayerMain* player = PlayerCreator::ActivePlayerMain.get();
  // On false both outputs keep their old values, and the slides and the walk-off that loop on this
  // call end.
  if (player == nullptr) return false;
  const float dx = player->transform().position().x - boss.position().x;
  distance = std::abs(dx);
  if (signedDx) *signedDx = dx;
  return true;
}

void PlayClip(AudioClipRef InGameAudioControl::*clip, float volume) {
  if (InGameAudioControl* audio = InGameAudioControl::Require(kSelf)) audio->PlayAudio(audio->*clip, volume);
}
}  // namespace

void EnemyBossMissile::Start() {
  // Must run before Arrive: the gunman's Start turns the walk animation on, and Arrive turns it
  // off for the drop.
  EnemyMissile::Start();
  Arrive();
}

void EnemyBossMissile::Restart() {
  // Sequences left from the last floor would otherwise go on moving the boss or firing during the
  // new drop.
  StopAllSequences();
  Arrive();
}

void EnemyBossMissile::Arrive() {
  // Taken before the lift; afterwards the floor height would read 1.5 units too high.
  StartPosition = transform().position();
  SetWalkAnim(false);
  isFireStarted = false;
  isHitEffectWorking = false;
  isSoundPlayed = false;
  isOnStart = true;
  transform().Translate(Vector3{0, kDropHeight, 0});
  StartSequence("IStartRotateAnim", IStartRotateAnim());
}

void EnemyBossMissile::StandOnFloor() {
  transform().localRotation = 0;
  const Vector3 at = transform().position();
  transform().SetPosition({at.x, StartPosition.y, at.z});
}

Sequence EnemyBossMissile::IStartRotateAnim() {
  float total = 0;
  PlayClip(&InGameAudioControl::BossSpin, 0);
  // Runs until both the turn and the fall are done. The turn takes 360 / 650, about 0.55 seconds,
  // and the fall 1.5 / 2.5 = 0.6, so the fall normally ends last.
  while (total < 360 || transform().position().y > StartPosition.y) {
    // Read afresh each frame, since the inherited Update can be walking the boss in at the same
    // time; the fall changes only y.
    const Vector3 at = transform().position();
    if (at.y > StartPosition.y)
      transform().SetPosition({at.x, std::max(at.y - kDropSpeed * Time::deltaTime, StartPosition.y), at.z});
    if (total < 360) {
      // Exactly one turn: the last step turns only what is left.
      const float step = kSpinSpeed * Time::deltaTime;
      // With 355 degrees done and a step of 10, only 5 are turned.
      transform().SetRotation(transform().rotation() + (total + step > 360 ? 360 - total : step));
      total = std::min(total + step, 360.0f);
    }
    co_await NextFrame();
  }
  StandOnFloor();
  PlayClip(&InGameAudioControl::BossLand, 0);
  if (EffectCreator* effects = EffectCreator::Require(kSelf)) {
    const GameObject* feet = LowestPoint.get();
    effects->CreateWalkFast(feet ? feet->transform().position() : transform().position(),
                            transform().localPosition.x);
  }
  if (CameraFollow* camera = CameraFollow::Require(kSelf)) camera->PlayBossFirstCame();
  // Cleared only after the landing; until then TakeDamage drops hits before the base class sees
  // them.
  isOnStart = false;
  co_await NextFrame();
}

void EnemyBossMissile::TakeDamage(const HitData& hitData, int damage, bool isHeadshot) {
  if (isOnStart) return;
  EnemyMissile::TakeDamage(hitData, damage, isHeadshot);
  // Tested after the base class has handled the hit, so a further hit on a dead boss cannot start
  // a second death or another walk-off.
  if (isDeadLocal) return;
  StopSequence("IStartRotateAnim");
  // A new hit during the wait or the walk-off cancels it; the sequence started below begins again
  // with the full delay.
  StopSequence("IOnStagePostponed");
  StopSequence("IFire");
  StandOnFloor();
  LevelController* level = MainLevelManager::ActiveLevel();
  if (level) level->OnBossDamaged(this);

  if (isDead) {
    isDeadLocal = true;
    if (GameFeel* feel = GameFeel::instance) feel->OnLastBossHit();  // absent in some test worlds
    if (GameMenuControl* hud = GameMenuControl::Require(kSelf)) hud->PlayBossDeadEffect();
    // Has to come before IOnLevelFinished is started, or it would stop the coins and the win as
    // well.
    StopAllSequences();
    Haptics::Pulse(Haptics::kBossKilled);
    StartSequence("IOnLevelFinished", IOnLevelFinished());
    return;
  }
  if (!isSoundPlayed) {
    isSoundPlayed = true;
    if (InGameAudioControl* audio = InGameAudioControl::Require(kSelf))
      audio->PlayAudio(audio->BossSounds[1], kHurtVolume);
  }
  if (EffectCreator* effects = EffectCreator::Require(kSelf)) {
    const Vector3 at = transform().position();
    effects->CreateHitBoss(at);
    // Beside the head on the side away from the player, so the number never covers the face.
    effects->CreateBossDamage(at + Vector3{-FacingSign() * kDamageNumberSide, kDamageNumberHeight, 0},
                              damage);
  }
  // A boss hit while it still walks in gives up the approach, as one that has reached its place has: the
  // approach and the walk-off would otherwise cancel out and keep it on its floor for good.
  isFireStarted = true;
  StartBossHitEffect();
  // Waits on the flag that StartBossHitEffect sets, so it is started second.
  StartSequence("IOnStagePostponed", IOnStagePostponed());
}

void EnemyBossMissile::StartBossHitEffect() {
  // A hit during a knock-back cuts the old slide short; the new one measures its starting distance
  // from wherever the boss is then.
  StopSequence("IHitEffect");
  StartSequence("IHitEffect", IHitEffect());
  isHitEffectWorking = true;
}

Sequence EnemyBossMissile::IHitEffect() {
  float d0 = 0, dx = 0;
  if (DistanceToPlayer(transform(), d0, &dx)) {
    // Along its own horizontal axis (its rotation, not its mirroring): away from the player and back.
    const float dir = -Mathf::Sign(dx);
    // With the boss at x 2 and the player at 0, dir is +1 and far is 2.3: it slides out to 2.3 and
    // back to 2, about 0.075 seconds each way. Either end can be overshot by up to one frame's
    // step.
    const float far = d0 + kKnockBackDistance;
    const float angle = transform().rotation() * Mathf::Deg2Rad;
    const Vector3 axis{std::cos(angle), std::sin(angle), 0};
    float distance = d0;
    while (DistanceToPlayer(transform(), distance) && distance < far) {
      transform().Translate(axis * (dir * Time::deltaTime * kKnockBackSpeed));
      co_await NextFrame();
    }
    while (DistanceToPlayer(transform(), distance) && distance > d0) {
      transform().Translate(axis * (-dir * Time::deltaTime * kKnockBackSpeed));
      co_await NextFrame();
    }
  }
  // Lets IOnStagePostponed go on to the walk-off.
  isHitEffectWorking = false;
}

Sequence EnemyBossMissile::IOnStagePostponed() {
  co_await WaitForSeconds(kLeaveDelay);
  while (isHitEffectWorking) co_await NextFrame();
  float distance = 0;
  // A boss that arrived at x 4 backs away until it is 4 units from the player; one already that
  // far, or left without a player, skips the walk.
  while (DistanceToPlayer(transform(), distance) && distance < std::abs(StartPosition.x)) {
    // The approach in EnemyMissile::Update with its sign reversed, at the same speed.
    transform().Translate(Vector3{-FacingSign() * StartSpeed * Time::deltaTime, 0, 0});
    co_await NextFrame();
  }
  // A dead boss reports through IOnLevelFinished instead, so it must not also ask for the next
  // floor.
  if (!isDead)
    if (LevelController* level = MainLevelManager::ActiveLevel()) level->OnStagePostponed(this);
}

Sequence EnemyBossMissile::IOnLevelFinished() {
  // Coins appear at about 0, 0.1, 0.2, 0.3 and 0.4 seconds; the wait after the last one still runs
  // before the win delay.
  for (int i = 0; i < kDeathCoins; ++i) {
    if (EffectCreator* effects = EffectCreator::Require(kSelf))
      effects->CreateCoin(transform().position() + Vector3{0, kCoinHeight, 0});
    co_await WaitForSeconds(kCoinInterval);
  }
  co_await WaitForSeconds(kWinDelay);
  if (LevelController* level = MainLevelManager::ActiveLevel()) level->OnLevelFinished(true);
  co_await NextFrame();
}
