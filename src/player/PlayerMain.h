#pragma once

#include "platform/core/Component.h"

// The player character's state keeper. For now it only records the calls the levels make on it; the
// level moves the player by its object's transform.
class PlayerMain : public Component {
 public:
  // The player leaves its floor (a cleared or postponed stage): pending weapon moves are dropped.
  void ResetForNewStage();

  int newStageCount() const { return newStageCount_; }

 private:
  int newStageCount_ = 0;
};
