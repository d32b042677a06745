#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Animator;
class PlayerMain;

// The player's animation parameters and animation events. The player's animation controller has a bool
// "Walk" and a trigger "Hit"; the walk cycle calls "OnAnimFinished_Walk" at its end and the hit animation
// calls "OnAnimFinished_Hit" at its end.
class PlayerAnimatorControl : public Component {
 public:
  // The player's footstep among InGameAudioControl's walk clips (the last one).
  static constexpr int kFootstepClip = 3;

  PlayerAnimatorControl();

  Ref<PlayerMain> myMain;
  Ref<Animator> myAnimator;

  // Fires the trigger "Hit".
  void PlayHit();
  // The walk animation on or off (the level's climb and walk-off).
  void SetWalk(bool state);
  // End of the hit animation: the player is idle again.
  void OnAnimFinished_Hit();
  // End of each walk cycle: a footstep, only while a run is being played.
  void OnAnimFinished_Walk();

  bool walking() const { return walking_; }

 protected:
  void Awake() override;

 private:
  bool walking_ = false;
};
