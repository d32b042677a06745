/*
 * Handles the state that spawner kinds share: clearing a run's progress, finding the stage and
 * choosing the wait after a spawn. Reset leaves Spawns and GrownFinishDelay alone, so the same
 * wave can run again.
 */
#include "levels/BaseSpawnController.h"

#include <algorithm>

#include "enemies/BaseEnemy.h"
#include "levels/LevelController.h"
#include "levels/StageController.h"

void BaseSpawnController::Reset() {
  StopAllSequences();
  ActiveEnemySpawnNumb = 0;
  BossToEnable = nullptr;
  CreatedEnemies.clear();
}

void BaseSpawnController::StartSpawner() {
  if (!myStageController) myStageController = GetComponent<StageController>();
}

bool BaseSpawnController::isBossCreateStage() const {
  if (!Spawns) return false;
  return std::any_of(Spawns->begin(), Spawns->end(), [](const EnemySpawn& s) { return s.isBoss(); });
}

float BaseSpawnController::GetFinishDelayTime() const {
  StageController* stage = myStageController.get();
  LevelController* level = stage ? stage->GetLevelController() : nullptr;
  // Zero is a valid grown delay, since only a negative value means none.
  if (GrownFinishDelay >= 0) return GrownFinishDelay;
  if (level && level->OverrideStageSettings) return level->myGeneralStageSettings.FinishDelay;
  // Once the whole list is processed the index equals its size, so no spawn is read and the wait
  // is 0.
  if (Spawns && ActiveEnemySpawnNumb >= 0 && ActiveEnemySpawnNumb < int(Spawns->size()))
    return (*Spawns)[ActiveEnemySpawnNumb].FinishDelay;
  return 0;
}

void BaseSpawnController::RefreshCreatedEnemies() {
  std::erase_if(CreatedEnemies, [](const Ref<BaseEnemy>& e) { return !e || e->isDead; });
}
