#pragma once

#include "platform/core/Component.h"

// The player's animation parameters. For now it keeps the "Walk" flag it was given.
class PlayerAnimatorControl : public Component {
 public:
  // The walk animation on or off (the level's climb and walk-off).
  void SetWalk(bool state);

  bool walking() const { return walking_; }
  int walkCallCount() const { return walkCallCount_; }

 private:
  bool walking_ = false;
  int walkCallCount_ = 0;
};
