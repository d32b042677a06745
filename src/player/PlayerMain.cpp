#include "player/PlayerMain.h"

PlayerMain::PlayerMain() = default;

void PlayerMain::ResetForNewStage() {
  ++newStageCount_;
}
