#pragma once

#include "platform/core/Component.h"

// Breathes its object's scale between 1 and 1 + amount, `period` seconds a breath, in real time (it
// keeps breathing while the game is paused). Each time it is shown it starts from scale 1.
class PulseScale : public Component {
 public:
  PulseScale(float amount = 0.05f, float period = 1.2f) : amount_(amount), period_(period) {}

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  float amount_;
  float period_;
  float age_ = 0;
};
