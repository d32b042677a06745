#include "player/AmmoCreator.h"

void AmmoCreator::Awake() {
  instance = this;
}

void AmmoCreator::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void AmmoCreator::Reset() {
  ++resetCount_;
}

void AmmoCreator::ResetForStageChange() {
  ++stageChangeResetCount_;
}
