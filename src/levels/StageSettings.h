#pragma once

#include <vector>

#include "levels/EnemySpawnSet.h"

class Template;

// The wave settings a level may apply to all of its floors instead of their own lists.
struct StageSettings {
  float FinishDelay = 1;  // seconds the spawner waits after every spawn of an overriding level
  int BossComeStage = 0;  // index among the level's floors (0-based) of the floor that gets the boss
  const Template* prfBoss = nullptr;
  std::vector<EnemySpawnSet> SpawnSets;
};
