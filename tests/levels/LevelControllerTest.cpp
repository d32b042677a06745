#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "TowerWorld.h"
#include "enemies/BaseEnemy.h"
#include "enemies/Boss.h"
#include "enemies/CommonVariables.h"
#include "gameflow/GameStateManager.h"
#include "gameflow/PointController.h"
#include "levels/ActController.h"
#include "levels/BaseSpawnController.h"
#include "levels/Elevator.h"
#include "levels/LevelController.h"
#include "levels/MainLevelManager.h"
#include "levels/StageController.h"
#include "platform/core/Log.h"
#include "platform/render/SpriteRenderer.h"
#include "player/AmmoCreator.h"
#include "player/CommonGun.h"
#include "player/GameMenuControl.h"
#include "player/Gun.h"
#include "player/GunItem.h"
#include "player/PlayerMain.h"
#include "player/PlayerWeaponControl.h"
#include "scenes/TemplateRegistry.h"
#include "support/LogExpectations.h"

namespace {

using State = LevelController::eLevelState;
using nlohmann::json;

BaseSpawnController& Spawner(const Ref<StageController>& stage) {
  return *stage->mySpawnManager;
}

bool LightOn(const StageController* stage) {
  return stage->myElavator->Light->color == stage->myElavator->OnLight;
}

int LogCount(const char* line) {
  return Log::Count(line);
}

TEST(LevelWaves, AnOverridingLevelDrawsFloorsFromItsSetsAndPutsTheBossOnItsFloor) {
  TowerWorld w;
  LevelController* level = w.Level(1);
  ASSERT_EQ(level->Stages.size(), 4u);
  const auto& sets = level->myGeneralStageSettings.SpawnSets;
  auto isSetList = [&](const std::shared_ptr<EnemySpawnList>& list) {
    return std::any_of(sets.begin(), sets.end(), [&](const EnemySpawnSet& s) { return s.Spawns == list; });
  };
  // The lowest floor keeps its own list.
  EXPECT_EQ(Spawner(level->Stages[0]).Spawns->size(), 2u);
  EXPECT_FALSE(isSetList(Spawner(level->Stages[0]).Spawns));
  // Below the boss floor: a whole set, shared with the set itself.
  EXPECT_TRUE(isSetList(Spawner(level->Stages[1]).Spawns));
  // The boss floor: the boss alone, one second after it, from a random side.
  const EnemySpawnList& boss = *Spawner(level->Stages[2]).Spawns;
  ASSERT_EQ(boss.size(), 1u);
  EXPECT_EQ(boss[0].prfEnemy, level->myGeneralStageSettings.prfBoss);
  EXPECT_EQ(boss[0].FinishDelay, 1.0f);
  EXPECT_FALSE(boss[0].WaitForDead);
  EXPECT_EQ(boss[0].Direction, 0);
  // Above it: its own copy of the first two spawns of a set.
  const auto& above = Spawner(level->Stages[3]).Spawns;
  EXPECT_FALSE(isSetList(above));
  EXPECT_GE(above->size(), 1u);
  EXPECT_LE(above->size(), 2u);
  EXPECT_TRUE(Spawner(level->Stages[2]).isBossCreateStage());
  EXPECT_FALSE(Spawner(level->Stages[3]).isBossCreateStage());

  w.Start(1);
  EXPECT_EQ(level->BossStageNumb, 2);
  EXPECT_EQ(w.Pips(), 2);  // pips, the boss pip included
  ASSERT_NE(level->GetBossOfLevel(), nullptr);
  EXPECT_EQ(level->GetBossOfLevel()->Name, "Alpha");
}

TEST(LevelWaves, ALevelThatDoesNotOverrideKeepsEveryFloorsOwnList) {
  json tower = TestTower();
  json& level = tower["acts"][0]["levels"][1];
  level["OverrideStageSettings"] = false;
  level["stages"][1]["Spawns"] = {{{"prfEnemy", "EnemyWalkerHelmet"}, {"FinishDelay", 2}}};
  level["stages"][2]["Spawns"] = {"BossB"};
  level["stages"][3]["Spawns"] = {"EnemyWalker", "EnemyWalker", "EnemyWalker"};
  TowerWorld w(tower);
  LevelController* l = w.Level(1);
  EXPECT_EQ(Spawner(l->Stages[1]).Spawns->at(0).prfEnemy, w.registry->Find("EnemyWalkerHelmet"));
  EXPECT_EQ(Spawner(l->Stages[1]).Spawns->at(0).FinishDelay, 2.0f);
  EXPECT_EQ(Spawner(l->Stages[3]).Spawns->size(), 3u);
  w.Start(1);
  EXPECT_EQ(l->BossStageNumb, 2);
  EXPECT_EQ(l->GetBossOfLevel()->Name, "Bravo");
}

TEST(LevelClimb, ClearingAFloorClimbsThePlayerToTheNextOne) {
  TowerWorld w;
  w.Start(0);
  LevelController* level = w.active();
  PointController::instance->HeadshotBonus = 3;
  w.hud->RIGHT_PUSH = true;  // a shot button held on the floor
  // The list is done once both spawns and their delays are through; the floor is then cleared within
  // 0.25 s of its last death.
  ASSERT_TRUE(w.t.StepUntil([&] { return Spawner(level->Stages[0]).ActiveEnemySpawnNumb == 2; }));
  EXPECT_EQ(w.Enemies().size(), 2u);
  w.KillAll();
  // A slow burst upwards, its later bullets still to come when the floor is left.
  GunItem burst = CommonGun::instance->Guns[2];
  burst.BulletCount = 3;
  burst.PeriodOfFireTime = 1;
  AmmoCreator::instance->CreateBullet({0, 3, 0}, {0, 1}, burst, nullptr, 65);
  ASSERT_TRUE(w.t.StepUntil([] { return Log::Contains("Stage finished"); }, 16));
  const size_t bulletsMade = AmmoCreator::instance->CreatedArrows.size();

  EXPECT_EQ(level->LevelState, State::CHANGING_STAGE);
  EXPECT_EQ(level->ActiveStageNumb, 1);
  EXPECT_EQ(level->ActiveStageScript.get(), w.Floor(1));
  EXPECT_FALSE(LightOn(w.Floor(0)));
  EXPECT_FALSE(LightOn(w.Floor(1)));  // lit on arrival
  EXPECT_EQ(w.LastLitPip(), 0);
  EXPECT_FALSE(w.hud->RIGHT_PUSH) << "the shot buttons are let go on leaving a floor";
  EXPECT_EQ(PointController::instance->HeadshotBonus, 0);

  // The climb: toward the old floor's stairs for the first half, then back to the centre, behind the walls.
  const float s1 = float(w.Floor(0)->StairDirection);
  const Vector3 stand = w.Floor(1)->PlayerStandPosition->transform().position();
  float farthest = 0;
  int frames = 0;
  while (level->LevelState == State::CHANGING_STAGE && frames < 120) {
    const Vector3 p = w.player()->transform().position();
    if (p.y < stand.y - 1e-4f) {
      EXPECT_EQ(p.z, 25.0f);
      if (p.y < 1.7f) {
        EXPECT_GE(p.x * s1, 0.0f);
      }
    }
    farthest = std::max(farthest, std::fabs(p.x));
    w.t.StepFrames(1);
    ++frames;
  }
  EXPECT_EQ(level->LevelState, State::ON_STAGE);
  EXPECT_NEAR(frames / 60.0f, 1.0f, 0.05f);  // 3 units at 3 per second
  EXPECT_NEAR(farthest, 1.25f, 0.1f);        // half the climb at 2.5 sideways per second
  const Vector3 p = w.player()->transform().position();
  EXPECT_EQ(p.x, stand.x);
  EXPECT_EQ(p.y, stand.y);
  EXPECT_EQ(p.z, stand.z);
  EXPECT_TRUE(LightOn(w.Floor(1)));
  EXPECT_TRUE(w.Floor(1)->mySpawnManager->IsSequenceRunning("ISpawner"));
  w.t.StepSeconds(2);
  EXPECT_EQ(AmmoCreator::instance->CreatedArrows.size(), bulletsMade) << "the rest of the burst never came";
}

TEST(LevelClimb, TheTopFloorOfAStoryLevelOnlyLogsAndPausedRunsIgnoreReports) {
  TowerWorld w;
  w.Start(0);
  LevelController* level = w.active();
  GameStateManager::GAME_STATE = GameState::PAUSE;
  level->OnStageFinished();
  level->OnStagePostponed(nullptr);
  EXPECT_EQ(LogCount("Stage finished") + LogCount("Stage postponed"), 0);
  EXPECT_EQ(level->ActiveStageNumb, 0);

  GameStateManager::GAME_STATE = GameState::GAME;
  level->ActiveStageNumb = 3;
  level->ActiveStageScript = level->Stages[3];
  level->OnStageFinished();
  EXPECT_EQ(LogCount("Stage finished"), 1);
  EXPECT_EQ(level->ActiveStageNumb, 3);
  EXPECT_EQ(level->LevelState, State::ON_STAGE);
  EXPECT_EQ(level->Stages.size(), 4u);
}

TEST(LevelClimb, LeavingAFloorCancelsALaserSightAboutToShow) {
  TowerWorld w;
  w.Start(0);
  LevelController* level = w.active();
  ASSERT_TRUE(w.t.StepUntil([&] { return level->LevelState == State::ON_STAGE; }));
  const Gun* gun = w.player()->myWeaponControl->myGun.get();
  ASSERT_NE(gun, nullptr);
  ASSERT_FALSE(gun->DirectionChecker->activeSelf());
  // One frame of aiming: the sight is due in PlayerWeaponControl::kSightShowDelay.
  w.hud->RIGHT_PUSH = true;
  w.t.StepFrames(1);
  level->OnStageFinished();
  ASSERT_EQ(level->LevelState, State::CHANGING_STAGE);
  w.t.StepSeconds(3 * PlayerWeaponControl::kSightShowDelay);
  EXPECT_FALSE(gun->DirectionChecker->activeSelf()) << "no sight shows up on the climb";
}

TEST(LevelClimb, TheEndlessLevelStacksAFloorForEveryClearedOne) {
  TowerWorld w;
  w.Start(6);
  LevelController* level = w.active();
  ASSERT_TRUE(level->isInfinite);
  ASSERT_EQ(level->Stages.size(), 2u);
  for (int k = 1; k <= 3; ++k) {
    ASSERT_TRUE(w.ClimbTo(k));
    EXPECT_EQ(level->Stages.size(), size_t(2 + k));
    StageController* top = level->Stages.back().get();
    EXPECT_FLOAT_EQ(top->transform().position().y, 3.0f * float(k + 1));
    EXPECT_FLOAT_EQ(level->LastStagePosY, 3.0f * float(k + 1));
    // Its wave is the list of an authored floor, shared.
    EXPECT_TRUE(top->mySpawnManager->Spawns == Spawner(level->Stages[0]).Spawns ||
                top->mySpawnManager->Spawns == Spawner(level->Stages[1]).Spawns);
    // Decorated the moment it is made.
    EXPECT_FALSE(top->gameObject()->FindInChildren("Env")->children().empty());
  }
  // No pips, no banner, no boss bar on the endless level.
  EXPECT_EQ(w.Pips(), 0);
  EXPECT_EQ(w.LastLitPip(), -1);
  EXPECT_FALSE(w.BossBannerShown());

  // After the run only the authored floors remain, the first active again.
  w.levels->Reset();
  w.t.StepFrames(1);
  EXPECT_EQ(level->Stages.size(), 2u);
  EXPECT_EQ(level->ActiveStageNumb, 0);
  EXPECT_FLOAT_EQ(level->LastStagePosY, 3.0f);
  EXPECT_EQ(level->LevelState, State::ON_STAGE);
  EXPECT_EQ(level->gameObject()->children().size(), 2u);
}

// The endless level with a growth rule: every second floor brings the next step's enemies on top of
// the copied wave (the last step again beyond the list), spawns come sooner down to the floor of the
// delay, and every cleared floor scores 10 points per floor climbed.
TEST(LevelClimb, TheEndlessLevelGrowsAsItClimbsAndScoresTheFloors) {
  json tower = TestTower();
  json& endless = tower["InfiniteAct"]["levels"][0];
  endless["Growth"] = {
      {"FloorsPerStep", 2},
      {"Steps", {{{"Spawns", {"EnemyWalkerHelmet"}}}, {{"Spawns", {"EnemyWalker", "EnemyWalker"}}}}},
      {"FinishDelayPerStep", 0.2},
      {"MinFinishDelay", 0.1},
      {"FloorScore", 10}};
  json plain = tower;
  plain["InfiniteAct"]["levels"][0]["Growth"]["FloorScore"] = 0;
  struct Expected {
    int climbed;
    std::vector<std::string> wave;  // of the floor stacked on top
    float delay;
  };
  const std::vector<Expected> cases = {
      {1, {"EnemyWalker", "EnemyWalkerHelmet"}, 0.3f},                                // floor 2: step 1
      {2, {"EnemyWalker", "EnemyWalkerHelmet"}, 0.3f},                                // floor 3: step 1
      {3, {"EnemyWalker", "EnemyWalkerHelmet", "EnemyWalker", "EnemyWalker"}, 0.1f},  // floor 4: step 2
      {5,
       {"EnemyWalker", "EnemyWalkerHelmet", "EnemyWalker", "EnemyWalker", "EnemyWalker", "EnemyWalker"},
       0.1f},  // floor 6: step 3, the last step again
  };
  // The run's score after each climb; the waves checked on the way.
  auto climb = [&](const json& t) {
    TowerWorld w(t);
    w.Start(6);
    LevelController* level = w.active();
    std::vector<int> scores;
    for (const Expected& c : cases) {
      SCOPED_TRACE("climbed " + std::to_string(c.climbed));
      EXPECT_TRUE(w.ClimbTo(c.climbed));
      const BaseSpawnController& top = Spawner(level->Stages.back());
      std::vector<std::string> wave;
      for (const EnemySpawn& spawn : *top.Spawns)
        wave.push_back(spawn.prfEnemy ? spawn.prfEnemy->name() : "");
      EXPECT_EQ(wave, c.wave);
      EXPECT_FLOAT_EQ(top.GrownFinishDelay, c.delay);
      // The copied floor's own list is left as it was.
      EXPECT_EQ(Spawner(level->Stages[1]).Spawns->size(), 1u);
      scores.push_back(PointController::instance->Score);
    }
    return scores;
  };
  const std::vector<int> plainScores = climb(plain);
  const std::vector<int> scores = climb(tower);
  ASSERT_EQ(scores.size(), cases.size());
  for (size_t i = 0; i < cases.size(); ++i) {
    // 10 x 1 + 10 x 2 + ... for the floors cleared, on top of what the same kills scored.
    const int c = cases[i].climbed;
    EXPECT_EQ(scores[i] - plainScores[i], 10 * c * (c + 1) / 2) << "climbed " << c;
  }
}

// Climbing on, the floors far below are put away: the stacked ones released, the authored ones hidden
// with their waves still there for new floors to copy; the colours' reach and the view are untouched,
// and the reset brings back the same tower, which plays again from its first floor.
TEST(LevelClimb, FarFloorsArePutAwayAndTheResetBringsTheTowerBack) {
  TowerWorld w;
  w.Start(6);
  LevelController* level = w.active();
  const auto firstWave = Spawner(level->Stages[0]).Spawns;
  constexpr int kTop = 9;
  ASSERT_TRUE(w.ClimbTo(kTop, 60 * 600));
  const int away = kTop - LevelController::kFloorsKeptBelow;
  EXPECT_EQ(level->awayBelow(), away);
  for (int k = 0; k < int(level->Stages.size()); ++k) {
    const Ref<StageController>& stage = level->Stages[size_t(k)];
    SCOPED_TRACE("floor " + std::to_string(k));
    if (k >= away) {
      ASSERT_TRUE(stage);
      EXPECT_TRUE(stage->gameObject()->activeInHierarchy());
    } else if (k < level->StartStageCount) {
      ASSERT_TRUE(stage);  // asleep, its wave kept
      EXPECT_FALSE(stage->gameObject()->activeSelf());
      EXPECT_FALSE(stage->mySpawnManager->Spawns->empty());
    } else {
      EXPECT_FALSE(stage);  // released
    }
  }
  // The floors below the player that the view or the walls' colours reach are all still there.
  const float playerY = w.player()->transform().position().y;
  for (int k = level->ActiveStageNumb - 2; k <= level->ActiveStageNumb; ++k) {
    ASSERT_TRUE(level->Stages[size_t(k)]);
    EXPECT_GT(level->Stages[size_t(k)]->transform().position().y, playerY - 3 * 3.0f);
  }
  // A floor stacked now still copies an authored wave.
  StageController* top = level->Stages.back().get();
  EXPECT_TRUE(top->mySpawnManager->Spawns == firstWave ||
              top->mySpawnManager->Spawns == Spawner(level->Stages[1]).Spawns);

  w.levels->Reset();
  w.t.StepFrames(1);
  ASSERT_EQ(level->Stages.size(), 2u);
  EXPECT_EQ(level->awayBelow(), 0);
  for (const Ref<StageController>& stage : level->Stages)
    EXPECT_TRUE(stage->gameObject()->activeInHierarchy());
  EXPECT_EQ(level->gameObject()->children().size(), 2u);
  w.Start(6);
  EXPECT_TRUE(w.ClimbTo(2, 60 * 200));
}

TEST(LevelBoss, TheBossFloorStartsBeforeTheClimbAndAnnouncesTheBossASecondAhead) {
  TowerWorld w;
  w.Start(0);
  LevelController* level = w.active();
  ASSERT_TRUE(w.ClimbTo(1));
  ASSERT_TRUE(w.StepUntilEnemies(1));
  const float normalSpeed = CommonVariables::EnemyMeleeMovementSpeed;
  // Clear floor 1; the climb to the boss floor starts the boss floor at once.
  ASSERT_TRUE(w.t.StepUntil(
      [&] {
        w.KillAll();
        return level->ActiveStageNumb == 2;
      },
      600));
  EXPECT_TRUE(LightOn(w.Floor(2)));
  const Vector3 before = w.player()->transform().position();
  // The spawner waits 0.25 s, announces, then creates the boss one second later.
  ASSERT_TRUE(w.t.StepUntil([&] { return w.BossBannerFlying(); }, 30));
  EXPECT_EQ(w.BossBannerName(), "Alpha");
  EXPECT_NE(CommonVariables::EnemyMeleeMovementSpeed, normalSpeed);
  EXPECT_FLOAT_EQ(CommonVariables::EnemyMeleeMovementSpeed, 2.25f);  // stored last level 0
  w.t.StepSeconds(0.45f);
  // The player stood still for the first 0.75 s of the climb.
  EXPECT_EQ(w.player()->transform().position().y, before.y);
  EXPECT_TRUE(w.Enemies().empty());
  w.t.StepSeconds(0.6f);
  ASSERT_EQ(w.Enemies().size(), 1u);
  EXPECT_TRUE(w.Enemies()[0]->isBoss);
  // The banner flies once: not again when the boss arrives.
  int flights = 0;
  bool wasFlying = true;
  auto countFlights = [&] {
    const bool flying = w.BossBannerFlying();
    if (flying && !wasFlying) ++flights;
    wasFlying = flying;
  };
  ASSERT_TRUE(w.t.StepUntil(
      [&] {
        countFlights();
        return level->LevelState == State::ON_STAGE;
      },
      120));
  for (int i = 0; i < 180; ++i) {
    w.t.StepFrames(1);
    countFlights();
  }
  EXPECT_FALSE(w.BossBannerFlying());
  EXPECT_EQ(flights, 0);
}

TEST(LevelBoss, AFleeingBossWaitsHiddenOnTheNextFloorUntilItIsAlone) {
  TowerWorld w;
  w.Start(0);
  LevelController* level = w.active();
  ASSERT_TRUE(w.ClimbTo(2));
  ASSERT_TRUE(w.StepUntilEnemies(1));
  BaseEnemy* boss = w.Enemies()[0];
  ASSERT_TRUE(boss->isBoss);

  level->OnBossDamaged(boss);
  EXPECT_EQ(level->LevelState, State::CHANGING_STAGE);
  EXPECT_EQ(w.hud->fillAmount, boss->GetHealthPerct());
  const size_t before = level->Stages.size();
  level->OnStagePostponed(boss);
  EXPECT_EQ(LogCount("Stage postponed"), 1);
  EXPECT_EQ(level->ActiveStageNumb, 3);
  // A further floor on top with its own list of at most two spawns.
  ASSERT_EQ(level->Stages.size(), before + 1);
  const auto& topList = Spawner(level->Stages.back()).Spawns;
  EXPECT_LE(topList->size(), 2u);
  EXPECT_NE(topList, Spawner(level->Stages[0]).Spawns);
  EXPECT_NE(topList, Spawner(level->Stages[1]).Spawns);
  EXPECT_EQ(w.LastLitPip(), 1);  // no pip for a postponed floor
  // Handed over on arrival, not before.
  BaseSpawnController& next = Spawner(level->Stages[3]);
  EXPECT_TRUE(next.CreatedEnemies.empty());
  ASSERT_TRUE(w.t.StepUntil([&] { return level->LevelState == State::ON_STAGE; }, 120));
  ASSERT_FALSE(next.CreatedEnemies.empty());
  EXPECT_EQ(next.CreatedEnemies[0].get(), boss);
  EXPECT_FALSE(boss->gameObject()->activeSelf());
  EXPECT_EQ(std::fabs(boss->transform().position().x), 4.2f);
  EXPECT_FLOAT_EQ(boss->transform().position().y, 9.6f);  // floor 3, lifted by its feet

  // The floor's own wave first; the boss comes back once it is alone.
  ASSERT_TRUE(w.StepUntilEnemies(2, 200));  // one of the floor's own (the boss is counted by the factory too)
  int guard = 0;
  while (!boss->gameObject()->activeSelf() && guard++ < 600) {
    for (BaseEnemy* e : w.Enemies())
      if (e != boss) e->DieDirect();
    w.t.StepFrames(1);
  }
  EXPECT_TRUE(boss->gameObject()->activeSelf());
  EXPECT_TRUE(next.isBossPostphonedStage);
  // Such a floor never reports itself finished, not even once the boss is gone.
  const int finished = LogCount("Stage finished");
  boss->DieDirect();
  w.t.StepSeconds(2);
  EXPECT_EQ(LogCount("Stage finished"), finished);
  EXPECT_EQ(level->ActiveStageNumb, 3);
}

TEST(LevelBoss, ABossHitOnTheEndlessLevelLeavesTheHudAlone) {
  TowerWorld w;
  w.Start(6);
  ASSERT_TRUE(w.StepUntilEnemies(1));
  const float bar = w.hud->fillAmount;
  w.active()->OnBossDamaged(w.Enemies()[0]);
  EXPECT_EQ(w.hud->fillAmount, bar);
  EXPECT_FALSE(w.t.Find("objTopBossStatus")->activeInHierarchy());
  EXPECT_EQ(w.active()->LevelState, State::CHANGING_STAGE);
  w.active()->OnLevelFinished(false);
  EXPECT_EQ(w.active()->LevelState, State::ENDING);
}

TEST(LevelClimb, StackingWithoutAFloorToCopyEndsWithAnEmptyWaveInsteadOfDrawingForever) {
  // The content check rules this out; a level changed at run time must still not hang.
  TowerWorld w;
  w.Start(6);
  LevelController* level = w.active();
  for (const auto& stage : level->Stages)
    Spawner(stage).Spawns = Spawner(w.Level(0)->Stages[2]).Spawns;  // bosses
  StageController* top = level->CreateStage();
  ASSERT_NE(top, nullptr);
  EXPECT_TRUE(top->mySpawnManager->Spawns->empty());
  ExpectLogError("LevelController: Level 1 has no ordinary floor to copy a wave from");
}

}  // namespace
