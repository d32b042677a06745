#include "player/PlayerCreator.h"

void PlayerCreator::Awake() {
  instance = this;
}

void PlayerCreator::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void PlayerCreator::Reset() {
  ++resetCount_;
}
