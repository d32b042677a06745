#pragma once

#include "enemies/EnemyMissile.h"
#include "platform/core/Vector3.h"

// The boss: a gunman that stays on a floor only until its first survived hit. It arrives by dropping
// 1.5 units onto its floor while turning once (untouchable meanwhile); every hit it survives blocks the
// player's input through the level, knocks it back 0.3 units, and sends it off the floor, whereupon the
// level climbs to the next floor and hands it over; there it comes back (Restart) once that floor's own
// wave is gone. The hit that kills it pays five coin effects and, 0.7 seconds later, wins the level.
// It is one object on every floor, from its creation until a second after its death.
class EnemyBossMissile : public EnemyMissile {
 public:
  // The entry drop: height (units), fall speed (units per second) and turn speed (degrees per second).
  static constexpr float kDropHeight = 1.5f;
  static constexpr float kDropSpeed = 2.5f;
  static constexpr float kSpinSpeed = 650;
  // Knock-back: extra distance (units) and speed (units per second) of the slide away and back.
  static constexpr float kKnockBackDistance = 0.3f;
  static constexpr float kKnockBackSpeed = 4;
  // Seconds after a survived hit before the boss walks off.
  static constexpr float kLeaveDelay = 0.5f;
  // Where the damage number and the coins appear above the boss, units.
  static constexpr float kDamageNumberHeight = 0.85f;
  static constexpr float kDamageNumberSide = 0.75f;  // units beside the head, away from the player
  static constexpr float kCoinHeight = 0.75f;
  // The death reward: coin effects, seconds between them, and the wait before the win.
  static constexpr int kDeathCoins = 5;
  static constexpr float kCoinInterval = 0.1f;
  static constexpr float kWinDelay = 0.2f;
  // Volume of the hurt sound (BossSounds[1]).
  static constexpr float kHurtVolume = 0.6f;

  // A new arrival on a new floor (the spawner calls it right after showing the boss again): the drop
  // starts over from the boss's present place. Gun, facing and fire delay stay as they were.
  void Restart();
  // Starts the knock-back over.
  void StartBossHitEffect();

 protected:
  // Where the boss stood when it last arrived, before the lift: its y is the floor height, |x| the
  // distance from the player at which it leaves the floor.
  Vector3 StartPosition{};
  bool isHitEffectWorking = false;
  // The hurt sound played since the last arrival.
  bool isSoundPlayed = false;
  // Its own death handled; later hits are ignored.
  bool isDeadLocal = false;
  // During the entry drop; hits do no damage.
  bool isOnStart = false;

  void Start() override;
  void TakeDamage(const HitData& hitData, int damage, bool isHeadshot) override;

 private:
  void Arrive();
  // Upright, back at the floor height, wherever it is in x.
  void StandOnFloor();
  Sequence IStartRotateAnim();
  Sequence IHitEffect();
  Sequence IOnStagePostponed();
  Sequence IOnLevelFinished();
};
