#pragma once

#include <memory>
#include <vector>

#include "levels/EnemySpawn.h"

// A floor's spawn list. Lists are shared by handle: a level may hand one set's list to several
// floors, and a stacked floor may use the list of the floor it copies; none of them changes it then.
using EnemySpawnList = std::vector<EnemySpawn>;

// One alternative wave that a level's floors can pick (see LevelController::Initialize).
struct EnemySpawnSet {
  std::shared_ptr<EnemySpawnList> Spawns = std::make_shared<EnemySpawnList>();
};
