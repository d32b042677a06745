#pragma once

#include <vector>

#include "levels/EnemySpawnSet.h"

// How the endless level gets harder as it climbs (authored as the endless level's "Growth" in acts.json).
// A floor stacked at index k (0 the ground floor) is at growth step s = k / FloorsPerStep (whole
// division). Its wave is the copied wave followed by the spawns of Steps[0], ..., Steps[s - 1], the last
// step counting again for every step beyond the list, so every FloorsPerStep floors bring the next
// step's enemies on top of the earlier ones; every spawn of it waits
//   max(MinFinishDelay, base delay - s * FinishDelayPerStep)
// seconds. Clearing an endless floor with c floors climbed scores FloorScore * c points.
// FloorsPerStep 0 (the default) means no growth: the copied wave as it stands.
struct EndlessGrowth {
  int FloorsPerStep = 0;
  std::vector<EnemySpawnList> Steps;
  float FinishDelayPerStep = 0;  // seconds
  float MinFinishDelay = 0;      // seconds
  int FloorScore = 0;            // points per floor climbed, for each floor cleared

  bool grows() const { return FloorsPerStep > 0; }
  int StepAt(int floorIndex) const;
  EnemySpawnList WaveAt(const EnemySpawnList& copied, int floorIndex) const;
  float FinishDelayAt(float baseDelay, int floorIndex) const;
};
