#include "enemies/CommonMeleeItems.h"

void CommonMeleeItems::Awake() {
  instance = this;
}

void CommonMeleeItems::OnDestroy() {
  if (instance == this) instance = nullptr;
}
