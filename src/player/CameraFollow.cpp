#include "player/CameraFollow.h"

void CameraFollow::Awake() {
  instance = this;
}

void CameraFollow::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void CameraFollow::Reset() {
  ++resetCount_;
}
