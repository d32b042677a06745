#pragma once

#include <memory>
#include <vector>

#include "levels/EnemySpawnSet.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class BaseEnemy;
class StageController;

// A floor's wave spawner: the data every spawner kind shares. It counts the floor's enemies but owns
// none of them (the enemy factory does).
class BaseSpawnController : public Component {
 public:
  // Index of the spawn being processed = number of spawns fully processed.
  int ActiveEnemySpawnNumb = 0;
  // The floor's spawn list, processed in order; possibly shared with other floors (see EnemySpawnSet).
  std::shared_ptr<EnemySpawnList> Spawns = std::make_shared<EnemySpawnList>();
  Ref<StageController> myStageController;
  // The floor's counted enemies: those this spawner made plus a boss handed over from the floor
  // below. Dead or destroyed ones are dropped when the list is refreshed.
  std::vector<Ref<BaseEnemy>> CreatedEnemies;
  // A boss from the floor below, kept hidden until the floor is otherwise clear.
  Ref<GameObject> BossToEnable;
  // Set once the list is done with a handed-over boss waiting; such a floor never reports itself
  // finished. Nothing clears it.
  bool isBossPostphonedStage = false;
  // A grown endless floor's own delay after every spawn (seconds), in place of its level's shared one;
  // negative: none (see EndlessGrowth).
  float GrownFinishDelay = -1;

  // Stops the spawner and clears its counters and lists (not its spawn list).
  virtual void Reset();
  // Starts the spawn sequence from the current counters (the stage resets the spawner first).
  virtual void StartSpawner();
  // Fraction of the list processed, 0..1.
  virtual float GetStageStatus() const { return 0; }

  // Whether some spawn of the list is a boss.
  bool isBossCreateStage() const;

 protected:
  // Seconds to wait after the current spawn: a grown endless floor's own delay, else the level's shared
  // delay when it overrides its floors' settings, else the spawn's own.
  float GetFinishDelayTime() const;
  // Drops dead and destroyed enemies from CreatedEnemies, keeping the order of the rest.
  void RefreshCreatedEnemies();
};
