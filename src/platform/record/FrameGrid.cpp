#include "platform/record/FrameGrid.h"

#include <cmath>

uint32_t FrameGrid::Round(double realSeconds) {
  if (!(realSeconds > 0)) realSeconds = 0;
  // A frame longer than a minute (a machine that slept) is a minute: the game caps it far lower anyway.
  if (realSeconds > 60) realSeconds = 60;
  const double wanted = realSeconds * kTicksPerSecond + carry_;
  const double ticks = wanted > 0 ? std::floor(wanted + 0.5) : 0;
  carry_ = wanted - ticks;
  return uint32_t(ticks);
}
