#pragma once

#include <memory>

class AnimatorController;

// The animation controller every enemy shares: idle, two walks (bools "Walking_1" and "Walking_2",
// each calling "OnAnimWalk" at every footstep) and the melee swing (bool "Melee_1"). The clips move the
// parts of the enemy tree built by the enemy templates: "Visual", "Visual/leg_L", "Visual/leg_R",
// "Visual/arm".
class EnemyAnimations {
 public:
  // Seconds of one walk cycle (two footsteps) of each walk.
  static constexpr float kWalk1Cycle = 0.5f;
  static constexpr float kWalk2Cycle = 0.6f;

  // Built once, shared by every enemy.
  static std::shared_ptr<const AnimatorController> Controller();
};
