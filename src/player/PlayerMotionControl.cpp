#include "player/PlayerMotionControl.h"

#include <cmath>

#include "platform/core/Mathf.h"
#include "platform/core/Transform.h"

void PlayerMotionControl::Awake() {
  const Vector3 scale = transform().localScale;
  StartScale = {std::fabs(scale.x), scale.y, scale.z};
}

void PlayerMotionControl::SetScaleXDirection(float direction) {
  transform().localScale = {Mathf::Sign(direction) * StartScale.x, StartScale.y, StartScale.z};
}
