#include <gtest/gtest.h>

#include <cmath>

#include "TowerWorld.h"
#include "enemies/BaseEnemy.h"
#include "levels/BaseSpawnController.h"
#include "levels/Elevator.h"
#include "levels/LevelController.h"
#include "levels/StageController.h"
#include "platform/core/Log.h"
#include "platform/render/SpriteRenderer.h"

namespace {

using nlohmann::json;

// A tower whose first level keeps its floors' own lists, with `spawns` on its lowest floor.
json FirstFloor(json spawns) {
  json tower = TestTower();
  json& level = tower["acts"][0]["levels"][0];
  level["OverrideStageSettings"] = false;
  level["stages"][0]["Spawns"] = std::move(spawns);
  level["stages"][2]["Spawns"] = {"BossA"};
  return tower;
}

// Seconds from the level's start until `count` enemies have been made.
float SecondsUntil(TowerWorld& w, size_t count) {
  int frames = 0;
  while (w.Enemies().size() < count && frames < 600) {
    w.t.StepFrames(1);
    ++frames;
  }
  return float(frames) / 60.0f;
}

TEST(WaveSpawner, EnemiesComeInListOrderAtTheEntryPointOfTheirSideAfterTheirWaits) {
  TowerWorld w(FirstFloor({{{"prfEnemy", "EnemyWalker"}, {"Direction", 1}, {"FinishDelay", 0.5}},
                           {{"prfEnemy", "EnemyWalkerHelmet"}, {"Direction", -5}, {"FinishDelay", 1.0}},
                           {{"prfEnemy", "EnemyWalker"}, {"Direction", 1}, {"FinishDelay", 0}}}));
  w.Start(0);
  // 0.25 s before the first spawn.
  EXPECT_NEAR(SecondsUntil(w, 1), 0.25f, 1.5f / 60);
  BaseEnemy* first = w.Enemies()[0];
  EXPECT_EQ(first->gameObject()->name, "EnemyWalker (Clone)");
  EXPECT_FLOAT_EQ(first->transform().position().x, 4.2f);
  EXPECT_FLOAT_EQ(first->transform().position().y, 0.6f);  // lifted by its feet
  // Then 0.25 s, the spawn's own delay and one frame.
  EXPECT_NEAR(SecondsUntil(w, 2), 0.75f + 1.0f / 60, 1.5f / 60);
  BaseEnemy* second = w.Enemies()[1];
  EXPECT_EQ(second->gameObject()->name, "EnemyWalkerHelmet (Clone)");
  EXPECT_FLOAT_EQ(second->transform().position().x, -4.2f);  // the sign of -5
  // The third spawn's delay is 0, but the spawner processes them one at a time.
  EXPECT_NEAR(SecondsUntil(w, 3), 1.25f + 1.0f / 60, 1.5f / 60);
  EXPECT_EQ(w.active()->Stages[0]->mySpawnManager->CreatedEnemies.size(), 3u);
}

TEST(WaveSpawner, WaitForDeadHoldsTheNextSpawnUntilAtMostOneEnemyIsLeft) {
  TowerWorld w(FirstFloor({{{"prfEnemy", "EnemyWalker"}, {"FinishDelay", 0}},
                           {{"prfEnemy", "EnemyWalker"}, {"FinishDelay", 0}, {"WaitForDead", true}},
                           {{"prfEnemy", "EnemyWalker"}, {"FinishDelay", 0}}}));
  w.Start(0);
  ASSERT_TRUE(w.StepUntilEnemies(2));
  w.t.StepSeconds(3);
  EXPECT_EQ(w.Enemies().size(), 2u);  // the one just made counts
  w.Enemies()[0]->DieDirect();
  // Noticed on the next frame's refresh, then the delay (0) and a frame.
  EXPECT_LE(SecondsUntil(w, 2) * 60, 4.0f);
  EXPECT_EQ(w.active()->Stages[0]->mySpawnManager->ActiveEnemySpawnNumb, 2);
}

TEST(WaveSpawner, AnEmptyListReportsTheFloorFinishedAfterTheFirstWait) {
  TowerWorld w(FirstFloor(json::array()));
  w.Start(0);
  w.t.StepSeconds(0.2f);
  EXPECT_FALSE(Log::Contains("Stage finished"));
  w.t.StepSeconds(0.06f);
  EXPECT_TRUE(Log::Contains("Stage finished"));
  EXPECT_EQ(w.active()->ActiveStageNumb, 1);
}

TEST(WaveSpawner, AnOverridingLevelWaitsItsSharedDelayAfterEverySpawn) {
  json tower = TestTower();
  json& level = tower["acts"][0]["levels"][0];
  level["StageSettings"]["FinishDelay"] = 2.0;
  level["stages"][0]["Spawns"] = {{{"prfEnemy", "EnemyWalker"}, {"FinishDelay", 0}}, "EnemyWalker"};
  TowerWorld w(tower);
  w.Start(0);
  ASSERT_TRUE(w.StepUntilEnemies(1));
  EXPECT_NEAR(SecondsUntil(w, 2), 2.25f + 1.0f / 60, 1.5f / 60);
}

TEST(WaveSpawner, RandomSidesAlternateMoreOftenThanNot) {
  json spawns = json::array();
  for (int i = 0; i < 240; ++i) spawns.push_back({{"prfEnemy", "EnemyWalker"}, {"FinishDelay", 0}});
  TowerWorld w(FirstFloor(spawns), 7);
  w.Start(0);
  ASSERT_TRUE(w.StepUntilEnemies(240, 240 * 20));
  int same = 0;
  int right = 0;
  const std::vector<BaseEnemy*> enemies = w.Enemies();
  for (size_t i = 0; i < enemies.size(); ++i) {
    const float x = enemies[i]->transform().position().x;
    EXPECT_EQ(std::fabs(x), 4.2f);
    right += x > 0;
    if (i > 0 && (x > 0) == (enemies[i - 1]->transform().position().x > 0)) ++same;
  }
  // After a random side the next random one repeats it with probability 1/3 (1/2 without the memory).
  EXPECT_NEAR(same / 239.0, 1.0 / 3, 0.09);
  EXPECT_NEAR(right / 240.0, 0.5, 0.1);
}

TEST(WaveSpawner, ResetStopsTheSpawnerAndClearsItsCountsButNotItsList) {
  TowerWorld w;
  w.Start(0);
  ASSERT_TRUE(w.StepUntilEnemies(1));
  StageController* floor = w.Floor(0);
  BaseSpawnController& spawner = *floor->mySpawnManager;
  floor->Reset();
  EXPECT_FALSE(spawner.IsSequenceRunning("ISpawner"));
  EXPECT_TRUE(spawner.CreatedEnemies.empty());
  EXPECT_EQ(spawner.ActiveEnemySpawnNumb, 0);
  EXPECT_EQ(spawner.Spawns->size(), 2u);
  EXPECT_EQ(floor->myElavator->Light->color, floor->myElavator->OffLight);
  // The enemy itself is the factory's to remove.
  EXPECT_EQ(w.Enemies().size(), 1u);
}

}  // namespace
