#pragma once

#include "platform/core/Component.h"

// Removes its object `time` seconds after the object is first active.
class DestroyEffect : public Component {
 public:
  DestroyEffect() = default;
  explicit DestroyEffect(float seconds) : time(seconds) {}

  // Seconds.
  float time = 1;

 protected:
  void Start() override;

 private:
  Sequence IDestroy();
};
