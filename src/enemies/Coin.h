#pragma once

#include "platform/core/Component.h"

// One coin of a coin effect: it starts in a random heading, turns onto the player as it flies at 7.5
// units per second and adds one gold when it comes within 0.25 units of the player (in x and y). It
// vanishes without gold as soon as there is no active player or play stops (the player died, the run
// ended); a pause only holds it where it is. It always moves before it checks the distance.
class Coin : public Component {
 public:
  static constexpr float kSpeed = 7.5f;
  // Fraction of the remaining turn made per second (capped at the whole turn per frame).
  static constexpr float kTurnRate = 12.05f;
  static constexpr float kPickUpDistance = 0.25f;
  static constexpr float kSoundVolume = 0.75f;

  Transform* myTransform = nullptr;

 protected:
  void Start() override;
  void Update() override;
};
