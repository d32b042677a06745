/*
 * Checks the enemy speed and fire delay that CommonVariables derives from the stored last level.
 * The values are static, so each test builds a scene, stores a level where it needs one, and calls
 * Reset or lets the first active frame compute them. SetBossComing then overwrites the normal
 * speed until the next Reset.
 */
#include <gtest/gtest.h>

#include <string>

#include "enemies/CommonVariables.h"
#include "levels/MainLevelManager.h"
#include "platform/storage/PlayerPrefs.h"
#include "support/GameSceneWorld.h"
#include "support/LogExpectations.h"
#include "support/TestScene.h"

namespace {
struct TuningCase {
  int lastLevel;
  float speed;      // after Reset
  float bossSpeed;  // after SetBossComing
  float fireDelay;
};

// The shared tuning by stored last level, to four decimal places.
constexpr TuningCase kTuning[] = {
    {0, 1.8f, 2.25f, 1.3f},      {1, 2.1f, 2.2638f, 1.295f},  {10, 2.1f, 2.3875f, 1.25f},
    {27, 2.1f, 2.6212f, 1.165f}, {28, 2.108f, 2.635f, 1.16f}, {36, 2.196f, 2.745f, 1.12f},
};

struct Tuning {
  float speed, bossSpeed, fireDelay;
};

// The tuning the game scene's CommonVariables gives for the stored last level (read through the
// scene's MainLevelManager, as in the game).
Tuning TuningFor(int storedLastLevel) {
  GameSceneWorld w;
  PlayerPrefs::SetInt(MainLevelManager::LAST_LEVEL, storedLastLevel);
  w.t.StepFrames(1);
  CommonVariables::Reset();
  // The normal speed has to be copied out first, because SetBossComing writes to the same
  // variable.
  Tuning tuning{CommonVariables::EnemyMeleeMovementSpeed, 0, CommonVariables::FireDelayAfterStop};
  CommonVariables::SetBossComing();
  tuning.bossSpeed = CommonVariables::EnemyMeleeMovementSpeed;
  EXPECT_NEAR(CommonVariables::FireDelayAfterStop, tuning.fireDelay, 1e-4) << "the boss leaves the delay";
  return tuning;
}

TEST(CommonVariablesTest, TuningFollowsTheStoredLastLevel) {
  for (const TuningCase& c : kTuning) {
    const Tuning tuning = TuningFor(c.lastLevel);
    // With L the stored level, the expected speeds fit 1.8 + 0.011 x L, raised to at least 2.1
    // from level 1 on: 27 gives 2.097, so 2.1, and 28 gives 2.108.
    EXPECT_NEAR(tuning.speed, c.speed, 1e-4) << "L = " << c.lastLevel;
    // Falls by 0.005 a level: 1.3 - 0.005 x 36 = 1.12.
    EXPECT_NEAR(tuning.fireDelay, c.fireDelay, 1e-4) << "L = " << c.lastLevel;
    // Fits 1.25 times the speed before the 2.1 minimum: at level 10, 1.25 x 1.91 = 2.3875.
    EXPECT_NEAR(tuning.bossSpeed, c.bossSpeed, 1e-4) << "L = " << c.lastLevel;
  }
}

TEST(CommonVariablesTest, AStoredLevelBeyondTheLastIsTunedAsTheLast) {
  int last = 0;
  {
    // Scoped so that this world is gone before TuningFor builds its own.
    GameSceneWorld w;
    last = MainLevelManager::instance->NumberOfActs() * MainLevelManager::LevelsPerAct;
  }
  const Tuning atLast = TuningFor(last);
  for (int stored : {last + 1, 200}) {
    ExpectLogWarning("MainLevelManager: stored LAST_LEVEL " + std::to_string(stored) + " is outside 0.." +
                     std::to_string(last));
    const Tuning beyond = TuningFor(stored);
    EXPECT_FLOAT_EQ(beyond.speed, atLast.speed) << "L = " << stored;
    EXPECT_FLOAT_EQ(beyond.bossSpeed, atLast.bossSpeed) << "L = " << stored;
    EXPECT_FLOAT_EQ(beyond.fireDelay, atLast.fireDelay) << "L = " << stored;
  }
}

TEST(CommonVariablesTest, TheBossSpeedHoldsUntilTheNextReset) {
  GameSceneWorld w;
  w.t.StepFrames(1);
  CommonVariables::Reset();
  CommonVariables::SetBossComing();
  // Were the boss factor applied twice, 2.25 would become 2.8125.
  CommonVariables::SetBossComing();
  EXPECT_NEAR(CommonVariables::EnemyMeleeMovementSpeed, 2.25f, 1e-4) << "a second announcement adds nothing";
  CommonVariables::Reset();
  EXPECT_NEAR(CommonVariables::EnemyMeleeMovementSpeed, 1.8f, 1e-4);
}

TEST(CommonVariablesTest, ComputedWhenFirstActiveFromTheLevelManagersProgress) {
  TestScene t;
  PlayerPrefs::SetInt(MainLevelManager::LAST_LEVEL, 28);
  GameObject* managers = t->CreateObject("Managers");
  managers->AddComponent<MainLevelManager>();
  managers->AddComponent<CommonVariables>();
  // Clears what an earlier test left in the static, so the value below must come from the first
  // active frame.
  CommonVariables::EnemyMeleeMovementSpeed = 0;
  t.StepFrames(1);
  EXPECT_NEAR(CommonVariables::EnemyMeleeMovementSpeed, 2.108f, 1e-4);
  EXPECT_EQ(CommonVariables::EnemyAnimWalkingKeys[0], "Walking_1");
  EXPECT_EQ(CommonVariables::EnemyAnimWalkingKeys[1], "Walking_2");
  EXPECT_EQ(CommonVariables::EnemyMeleeKeys[0], "Melee_1");
}
}  // namespace
