/*
 * Switches one floor on and off: lighting its elevator and starting its spawner, or darkening it
 * and resetting the spawner. Stairs are drawn once in Start, while activation can either start the
 * floor's own wave or first hand the spawner a boss carried up from below. Linked objects are
 * checked before use, so a floor lacking one skips that step.
 */
#include "levels/StageController.h"

#include <cmath>

#include "enemies/BaseEnemy.h"
#include "levels/BaseSpawnController.h"
#include "levels/Elevator.h"
#include "levels/LevelController.h"
#include "levels/StageCustumizer.h"
#include "platform/core/Mathf.h"
#include "platform/core/Random.h"
#include "platform/render/SpriteRenderer.h"

void StageController::Start() {
  if (SpriteRenderer* front = myFront.get()) front->gameObject()->SetActive(true);
  FindCustomizer();
  StairDirection = int(Mathf::Sign(Random::Range(-1.0f, 1.0f)));
  if (GameObject* right = RightStair.get()) right->SetActive(StairDirection > 0);
  if (GameObject* left = LeftStair.get()) left->SetActive(StairDirection < 0);
}

// Run from both Start and Reset, so whichever comes first fills the reference; one already set is
// kept.
void StageController::FindCustomizer() {
  if (!myCustomizer) myCustomizer = GetComponent<StageCustumizer>();
}

void StageController::Reset() {
  FindCustomizer();
  StopAllSequences();
  if (Elevator* elevator = myElavator.get()) elevator->SetLight(false);
  if (BaseSpawnController* spawner = mySpawnManager.get()) spawner->Reset();
}

LevelController* StageController::GetLevelController() {
  if (!myLevelController) myLevelController = gameObject()->GetComponentInParent<LevelController>();
  return myLevelController.get();
}

void StageController::ActivateStage() {
  GetLevelController();
  if (Elevator* elevator = myElavator.get()) elevator->SetLight(true);
  if (BaseSpawnController* spawner = mySpawnManager.get()) spawner->StartSpawner();
}

void StageController::ActivateStage(BaseEnemy* withEnemy) {
  if (!withEnemy) {
    ActivateStage();
    return;
  }
  GetLevelController();
  const float side = Mathf::Sign(Random::Range(-1.0f, 1.0f));
  Vector3 p = InstantiatePosition ? InstantiatePosition->transform().position() : transform().position();
  // Raised by the size of LowestPointY, whatever its sign: 0.5 or -0.5 both lift the boss by 0.5.
  p.y += std::fabs(withEnemy->LowestPointY());
  withEnemy->transform().SetPosition({side * p.x, p.y, 0});
  withEnemy->Rescale();
  if (BaseSpawnController* spawner = mySpawnManager.get()) {
    // Both entries must be in place before StartSpawner below, so the spawner starts with the boss
    // already listed.
    spawner->CreatedEnemies.push_back(withEnemy);
    spawner->BossToEnable = withEnemy->gameObject();
  }
  withEnemy->gameObject()->SetActive(false);
  if (Elevator* elevator = myElavator.get()) elevator->SetLight(true);
  if (BaseSpawnController* spawner = mySpawnManager.get()) spawner->StartSpawner();
}
