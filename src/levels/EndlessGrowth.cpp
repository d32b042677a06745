/*
 * Turns a floor's index into a growth step, then lengthens the wave and shortens the wait by that
 * step.
 */
#include "levels/EndlessGrowth.h"

#include <algorithm>

int EndlessGrowth::StepAt(int floorIndex) const {
  // With FloorsPerStep 3, floor 7 is at step 2; grows() also keeps a zero from being the divisor.
  return grows() ? std::max(0, floorIndex) / FloorsPerStep : 0;
}

EnemySpawnList EndlessGrowth::WaveAt(const EnemySpawnList& copied, int floorIndex) const {
  EnemySpawnList wave = copied;
  const int steps = StepAt(floorIndex);
  for (int s = 0; s < steps && !Steps.empty(); ++s) {
    const EnemySpawnList& added = Steps[size_t(std::min(s, int(Steps.size()) - 1))];
    wave.insert(wave.end(), added.begin(), added.end());
  }
  return wave;
}

float EndlessGrowth::FinishDelayAt(float baseDelay, int floorIndex) const {
  const float delay = baseDelay - float(StepAt(floorIndex)) * FinishDelayPerStep;
  return std::max(MinFinishDelay, std::min(baseDelay, delay));
}
