#include "levels/StandartWaveController.h"

#include <cmath>

#include "enemies/BaseEnemy.h"
#include "enemies/Boss.h"
#include "enemies/EnemyBossMissile.h"
#include "enemies/EnemyCreator.h"
#include "levels/LevelController.h"
#include "levels/MainLevelManager.h"
#include "levels/StageController.h"
#include "menus/TutorialMenu.h"
#include "platform/core/Log.h"
#include "platform/core/Mathf.h"
#include "platform/core/Random.h"
#include "platform/core/Template.h"

namespace {
constexpr std::string_view kSelf = "StandartWaveController";

// The tutorial overlay, when the scene has one: a spawner plays as authored without it.
const TutorialMenu* Tutorial() {
  return TutorialMenu::instance;
}
}  // namespace

void StandartWaveController::Reset() {
  BaseSpawnController::Reset();
}

void StandartWaveController::StartSpawner() {
  BaseSpawnController::StartSpawner();
  StartSequence("ISpawner", ISpawner());
}

// Share of the list already worked through: 2 of 4 entries gives 0.5. An entry counts only after
// its finish delay, and a missing or empty list gives 0.
float StandartWaveController::GetStageStatus() const {
  if (!Spawns || Spawns->empty()) return 0;
  return float(ActiveEnemySpawnNumb) / float(Spawns->size());
}

Sequence StandartWaveController::ISpawner() {
  // Memory of the last random side: after a random spawn on one side the next random one comes from
  // the same side with probability 1/3.
  float last = 0;
  co_await WaitForSeconds(0.25f);

  while (Spawns && ActiveEnemySpawnNumb <= int(Spawns->size()) - 1) {
    const EnemySpawn spawn = (*Spawns)[ActiveEnemySpawnNumb];
    float side;
    if (spawn.Direction != 0) {
      side = Mathf::Sign(float(spawn.Direction));
    } else {
      side = Mathf::Sign(Random::Range(-1.0f, 1.0f) - last);
      last = side / 3.0f;
    }
    // The tutorial's run keeps the left clear until its hint has been answered (the side is still
    // drawn, so the random stream stays that of the authored game).
    if (Tutorial() && Tutorial()->KeepsLeftClear()) side = 1;

    if (isBossCreateStage()) {
      if (LevelController* level = MainLevelManager::ActiveLevel()) {
        const Boss* boss = spawn.prfEnemy ? spawn.prfEnemy->Proto<Boss>() : nullptr;
        level->OnBossWillArrive(boss);
      }
      co_await WaitForSeconds(1.0f);
    }

    // The tutorial's first floor stays empty until its first hint has been answered.
    while (Tutorial() && Tutorial()->HoldsEnemies()) co_await NextFrame();

    StageController* stage = myStageController.get();
    if (spawn.prfEnemy && stage && stage->InstantiatePosition) {
      Vector3 p = stage->InstantiatePosition->transform().position();
      if (const BaseEnemy* proto = spawn.prfEnemy->Proto<BaseEnemy>())
        p.y += std::fabs(proto->LowestPointY());
      if (EnemyCreator* creator = EnemyCreator::Require(kSelf))
        if (GameObject* created = creator->CreateEnemy(*spawn.prfEnemy, {side * p.x, p.y}))
          if (BaseEnemy* enemy = created->GetComponent<BaseEnemy>()) CreatedEnemies.push_back(enemy);
    }
    co_await WaitForSeconds(0.25f);

    if (spawn.WaitForDead) {
      while (CreatedEnemies.size() > 1) {
        RefreshCreatedEnemies();
        co_await NextFrame();
      }
    }
    co_await WaitForSeconds(GetFinishDelayTime());
    ++ActiveEnemySpawnNumb;
    co_await NextFrame();
  }

  if (GameObject* boss = BossToEnable.get()) {
    isBossPostphonedStage = true;
    // The handed-over boss is the one that stays counted.
    while (CreatedEnemies.size() > 1) {
      RefreshCreatedEnemies();
      co_await WaitForSeconds(0.25f);
    }
    if ((boss = BossToEnable.get())) {
      boss->SetActive(true);
      if (auto* missile = boss->GetComponent<EnemyBossMissile>()) missile->Restart();
    }
  }
  while (!CreatedEnemies.empty()) {
    RefreshCreatedEnemies();
    co_await WaitForSeconds(0.25f);
  }
  if (!isBossPostphonedStage && !isBossCreateStage()) {
    StageController* stage = myStageController.get();
    if (LevelController* level = stage ? stage->GetLevelController() : nullptr) level->OnStageFinished();
  }
  co_await NextFrame();
}
