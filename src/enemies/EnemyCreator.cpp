#include "enemies/EnemyCreator.h"

void EnemyCreator::Awake() {
  instance = this;
}

void EnemyCreator::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void EnemyCreator::Reset() {
  ++resetCount_;
}
