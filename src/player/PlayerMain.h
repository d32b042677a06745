#pragma once

#include "platform/core/Component.h"

// The player character's main component: its state, death and contacts with enemies.
// For now only the object it sits on, which enemies face and walk toward and the levels move between
// floors, and a record of the calls the levels make on it.
class PlayerMain : public Component {
 public:
  PlayerMain();

  // The player leaves its floor (a cleared or postponed stage): pending weapon moves are dropped.
  void ResetForNewStage();

  int newStageCount() const { return newStageCount_; }

 private:
  int newStageCount_ = 0;
};
