#include "player/PlayerMain.h"

void PlayerMain::ResetForNewStage() {
  ++newStageCount_;
}
