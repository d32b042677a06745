#pragma once

#include "platform/core/Component.h"
#include "platform/core/Vector3.h"

// Faces the player left or right. For now only the facing is real: the input, aiming and firing come
// with the player.
class PlayerMotionControl : public Component {
 public:
  // The local scale the player faces +x with; taken when created.
  Vector3 StartScale{1, 1, 1};

  // Local scale becomes (sign(direction) x StartScale.x, StartScale.y, StartScale.z); sign(0) = +1.
  void SetScaleXDirection(float direction);

 protected:
  void Awake() override;
};
