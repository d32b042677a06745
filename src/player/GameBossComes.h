#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"

// The boss arrival banner. Once per boss arrival (Arrive, then the banner switched on) it flies in two
// legs: to FirstTarget while it grows to 2.25 (at most 0.5 s), a pause of 0.5 s, then to SecondTarget
// while it shrinks to 1.25 (at most 1 s); then the HUD shows the boss health bar. Every frame of a leg
// blends from where the banner now is, so it eases out and lands exactly on the target. Being shown again
// with its panel (after a pause) goes on with a flight that was cut short and does nothing after one that
// ended. Its scale is never put back: a later arrival starts from the scale the last one ended with.
class GameBossComes : public Component {
 public:
  Ref<GameObject> FirstTarget;   // end of the first leg (world position)
  Ref<GameObject> SecondTarget;  // end of the second leg (world position)

  static constexpr float kFirstLegSeconds = 0.5f;
  static constexpr float kSecondLegSeconds = 1.0f;
  static constexpr float kPauseSeconds = 0.5f;
  static constexpr float kCloseness = 0.1f;  // a leg is over this close to its target, in x and y
  static constexpr float kFirstScale = 2.25f;
  static constexpr float kSecondScale = 1.25f;

  // A boss is about to arrive: the next time the banner is on, it flies from the start.
  void Arrive();
  bool flying() const { return stage_ != Stage::Landed; }

 protected:
  void OnEnable() override;

 private:
  enum class Stage { FirstLeg, Pause, SecondLeg, Landed };
  Sequence IAnimation();
  // Where the flight is, so that hiding the banner mid-flight (its panel hidden by a pause) and showing it
  // again goes on from there.
  Stage stage_ = Stage::FirstLeg;
  // Time spent in the current leg (or the pause) and the leg's duration, seconds.
  float legTime_ = 0;
  float legDuration_ = 0;
};
