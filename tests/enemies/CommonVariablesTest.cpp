/*
 * Checks the shared enemy tuning: static values for melee speed and fire delay that Reset derives
 * from the stored last level and SetBossComing then adjusts. A scene is opened first, the level is
 * stored where the case needs one, and only then are the values recomputed, since an earlier
 * recompute would use an older level. The last test gets the same numbers from a component's first
 * frame instead of a direct call.
 */
#include <gtest/gtest.h>

#include "enemies/CommonVariables.h"
#include "levels/MainLevelManager.h"
#include "platform/storage/PlayerPrefs.h"
#include "support/TestScene.h"

namespace {
struct TuningCase {
  int lastLevel;
  // Fits 1.8 + 0.011 * L up to level 60, with levels 1 to 27 raised to 2.1: level 28 gives 1.8 +
  // 0.308 = 2.108.
  float speed;      // after Reset
  // Fits 1.25 times the speed line before its raise to 2.1, capped at 2.75: level 10 gives 1.91 *
  // 1.25 = 2.3875, not 2.1 * 1.25 = 2.625.
  float bossSpeed;  // after SetBossComing
  // Fits 1.3 - 0.005 * L, held at 1.0 from level 60 on.
  float fireDelay;
};

// The shared tuning by stored last level, to four decimal places.
constexpr TuningCase kTuning[] = {
    {0, 1.8f, 2.25f, 1.3f},      {1, 2.1f, 2.2638f, 1.295f},  {10, 2.1f, 2.3875f, 1.25f},
    {27, 2.1f, 2.6212f, 1.165f}, {28, 2.108f, 2.635f, 1.16f}, {36, 2.196f, 2.745f, 1.12f},
    {37, 2.207f, 2.75f, 1.115f}, {60, 2.46f, 2.75f, 1.0f},    {61, 2.46f, 2.75f, 1.0f},
    {200, 2.46f, 2.75f, 1.0f},
};

TEST(CommonVariablesTest, TuningFollowsTheStoredLastLevel) {
  for (const TuningCase& c : kTuning) {
    TestScene t;
    PlayerPrefs::SetInt(MainLevelManager::LAST_LEVEL, c.lastLevel);
    CommonVariables::Reset();
    EXPECT_NEAR(CommonVariables::EnemyMeleeMovementSpeed, c.speed, 1e-4) << "L = " << c.lastLevel;
    EXPECT_NEAR(CommonVariables::FireDelayAfterStop, c.fireDelay, 1e-4) << "L = " << c.lastLevel;
    CommonVariables::SetBossComing();
    EXPECT_NEAR(CommonVariables::EnemyMeleeMovementSpeed, c.bossSpeed, 1e-4) << "L = " << c.lastLevel;
    EXPECT_NEAR(CommonVariables::FireDelayAfterStop, c.fireDelay, 1e-4) << "the boss leaves the delay";
  }
}

TEST(CommonVariablesTest, TheBossSpeedHoldsUntilTheNextReset) {
  TestScene t;
  CommonVariables::Reset();
  CommonVariables::SetBossComing();
  // Multiplying the current speed again would go past 2.25, so this call shows that the boss speed
  // does not build on itself.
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
  // The static may still hold a value from earlier code; zeroing it proves that the 2.108 below
  // was computed during the stepped frame.
  CommonVariables::EnemyMeleeMovementSpeed = 0;
  t.StepFrames(1);
  EXPECT_NEAR(CommonVariables::EnemyMeleeMovementSpeed, 2.108f, 1e-4);
  EXPECT_EQ(CommonVariables::EnemyAnimWalkingKeys[0], "Walking_1");
  EXPECT_EQ(CommonVariables::EnemyAnimWalkingKeys[1], "Walking_2");
  EXPECT_EQ(CommonVariables::EnemyMeleeKeys[0], "Melee_1");
}
}  // namespace
