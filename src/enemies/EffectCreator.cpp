#include "enemies/EffectCreator.h"

void EffectCreator::Awake() {
  instance = this;
}

void EffectCreator::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void EffectCreator::Reset() {
  ++resetCount_;
}
