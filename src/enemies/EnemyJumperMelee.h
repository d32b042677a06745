#pragma once

#include "enemies/EnemyMelee.h"
#include "platform/core/Vector3.h"

// A melee enemy that enters with a leap: it starts 1.5 units above its spawn point, flies in a straight
// line for half a second toward the point StopDistanceToPlayer short of the player (on its own side, at
// the player's height) while turning one full turn counter-clockwise, then stands at its spawn height
// wherever the flight ended and walks on as an EnemyMelee.
class EnemyJumperMelee : public EnemyMelee {
 public:
  // Height above the spawn point the leap starts from, units.
  static constexpr float kLeapHeight = 1.5f;
  // Seconds of flight; the turn and the straight line both take this long.
  static constexpr float kLeapTime = 0.5f;

  EnemyJumperMelee();

  // Horizontal distance from the player at which the leap aims, units.
  float StopDistanceToPlayer = 3;

 protected:
  // The spawn position, before the lift.
  Vector3 StartPosition{};
  // False during the leap; true from the frame after the landing.
  bool StartNormalWalking = false;

  void Start() override;
  void Update() override;

 private:
  Sequence IStartRotateAnim();
};
