#include "player/PlayerAnimatorControl.h"

void PlayerAnimatorControl::SetWalk(bool state) {
  walking_ = state;
  ++walkCallCount_;
}
