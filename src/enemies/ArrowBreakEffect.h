#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Rigidbody2D;

// Pieces pushed apart: when first active every piece still there gets one push in a random direction
// (force mode, each axis -15..14), and the whole object is removed two seconds later.
class ArrowBreakEffect : public Component {
 public:
  static constexpr int kPush = 15;
  static constexpr float kLifetime = 2;

  std::vector<Ref<Rigidbody2D>> rigidbodies;

 protected:
  void Start() override;
};
