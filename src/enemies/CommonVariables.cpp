#include "enemies/CommonVariables.h"

void CommonVariables::Awake() {
  instance = this;
}

void CommonVariables::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void CommonVariables::Reset() {
  ++resetCount_;
}
