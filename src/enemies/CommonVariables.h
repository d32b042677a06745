#pragma once

#include <array>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/SingleInstance.h"

// The shared enemy tuning. The walking speed of melee enemies and the gunmen's delay before shooting
// follow the stored last level L (0 before the first win); the speed rises further once the level's boss
// is announced. Every value is static and lives for the whole application: an enemy copies what it
// needs when it becomes active, so a later change leaves enemies already on the floor as they are.
class CommonVariables : public Component, public SingleInstance<CommonVariables> {
 public:
  // Names of the walk animation bools; each enemy uses one of them.
  static inline const std::array<std::string, 2> EnemyAnimWalkingKeys{"Walking_1", "Walking_2"};
  // Name of the melee attack bool.
  static inline const std::array<std::string, 1> EnemyMeleeKeys{"Melee_1"};
  // Units per second.
  static inline float EnemyMeleeMovementSpeed = 0;
  // Seconds between a gunman stopping and its first volley (1.25 times this between volleys).
  static inline float FireDelayAfterStop = 0;

  // speed = 1.8 + clamp(0.011 L, 0, 0.66), held within 2.1..5 once L >= 1; delay = 1.3 - clamp(0.005 L, 0,
  // 0.3).
  static void Reset();
  // For the rest of the run: speed = clamp((1.8 + clamp(0.011 L, 0, 0.66)) * 1.25, 0, 2.75), without the
  // lower bound of Reset. The delay is unchanged.
  static void SetBossComing();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  static int LastLevel();
  static float BaseSpeed(int lastLevel);
};
