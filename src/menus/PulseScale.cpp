/*
 * Scales along a cosine, so each breath starts and ends at 1; amount 0.05 peaks at 1.05 after half
 * a period.
 */
#include "menus/PulseScale.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

void PulseScale::OnEnable() {
  age_ = 0;
  transform().localScale = {1, 1, 1};
}

void PulseScale::Update() {
  age_ += Time::unscaledDeltaTime;
  // A period of zero or less holds the scale at 1 instead of dividing by it.
  const float phase = period_ > 0 ? age_ / period_ : 0;
  const float s = 1 + amount_ * 0.5f * (1 - std::cos(phase * 6.2831853f));
  transform().localScale = {s, s, 1};
}
