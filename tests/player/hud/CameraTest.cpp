#include <gtest/gtest.h>

#include <cmath>

#include "menus/UiWorld.h"
#include "platform/anim/Animator.h"
#include "player/CameraShake.h"

namespace {

class CameraRigTest : public ::testing::Test {
 protected:
  void SetUp() override {
    player = w.t->CreateObject("Player");
    player->transform().localPosition = {0.5f, 0.4f, 0};
    w.camera->SetPlayerTransform(player);
    cameraObject = w.Find(CameraRig::kCamera);
    shaker = cameraObject->GetComponent<CameraShake>();
  }
  Vector3 rig() const { return w.rig->transform().position(); }
  // The followed point of the player's current position.
  float TargetY() const { return player->transform().position().y + UiWorld::kFollowOffset.y; }

  UiWorld w;
  GameObject* player = nullptr;
  GameObject* cameraObject = nullptr;
  CameraShake* shaker = nullptr;
};

TEST_F(CameraRigTest, SmoothDampApproachesWithoutOvershootAndWithinTheSpeedLimit) {
  struct Case {
    float smoothTime, maxSpeed, distance;
  };
  for (Case c : {Case{0.1f, 20, 3}, Case{0.1f, 20, 0.05f}, Case{0.5f, 2, 10}, Case{0.1f, 20, -6}}) {
    Vector3 p{1, 0, 0}, v{};
    const Vector3 target{1, c.distance, 0};
    float previous = 0;
    for (int step = 0; step < 2000 && p != target; ++step) {
      const Vector3 next = CameraFollow::SmoothDamp(p, target, v, c.smoothTime, c.maxSpeed, 0.02f);
      const float moved = Vector3::Distance(next, p);
      EXPECT_LE(moved, c.maxSpeed * 0.02f + 1e-4f) << "speed limit, distance " << c.distance;
      EXPECT_LE(std::fabs(next.y - 0), std::fabs(c.distance) + 1e-5f) << "no overshoot";
      EXPECT_GE((next.y - p.y) * c.distance, -1e-6f) << "always toward the target";
      EXPECT_EQ(next.x, 1) << "x stays";
      previous = next.y;
      p = next;
    }
    EXPECT_NEAR(previous, c.distance, 1e-3f);
  }
}

TEST_F(CameraRigTest, FollowsThePlayerUpOneFloorAtMostTwentyUnitsPerSecond) {
  w.StartRun(0);
  const Vector3 start = rig();
  const double t0 = Time::time;
  player->transform().localPosition.y += 3;  // one floor up
  float highest = start.y;
  for (int frame = 0; frame < 90; ++frame) {
    w.t.StepFrames(1);
    EXPECT_GE(rig().y, highest) << "never back down";
    // 20 units per second of physics time; a frame's steps may run up to one step ahead of its time.
    EXPECT_LE(rig().y - start.y, 20 * (Time::time - t0 + Time::fixedDeltaTime) + 1e-4) << "frame " << frame;
    highest = rig().y;
  }
  EXPECT_NEAR(rig().y, TargetY(), 0.05f);
  EXPECT_EQ(rig().x, start.x) << "the follow only moves y";
  EXPECT_EQ(rig().z, start.z);
}

TEST_F(CameraRigTest, AFallingPlayerDoesNotPullTheCameraDown) {
  w.StartRun(0);
  player->transform().localPosition.y += 3;
  w.t.StepSeconds(1.5f);
  const float top = rig().y;
  GameStateManager::GAME_STATE = GameState::FINISHING;  // the dying player falls off the floor
  player->transform().localPosition.y -= 5;
  w.t.StepSeconds(1);
  EXPECT_EQ(rig().y, top);
  GameStateManager::GAME_STATE = GameState::GAME;
  w.t.StepSeconds(1);
  EXPECT_EQ(rig().y, top) << "a target below the rig is never followed";
}

TEST_F(CameraRigTest, FollowsOnlyInPlayAndResetJumpsBackToTheMenuView) {
  player->transform().localPosition.y += 6;
  w.t.StepSeconds(0.5f);
  EXPECT_EQ(rig(), UiWorld::kMenuView) << "no run: no follow";
  w.StartRun(0);
  w.t.StepSeconds(1);
  EXPECT_GT(rig().y, UiWorld::kMenuView.y + 5);
  w.game->GameOverDirect();
  EXPECT_EQ(rig(), UiWorld::kMenuView);
}

TEST_F(CameraRigTest, MarketViewKeepsXAndBackReturnsToTheStart) {
  w.rig->transform().SetPosition({0.7f, UiWorld::kMenuView.y, UiWorld::kMenuView.z});
  w.camera->SetMarketMenu();
  ASSERT_TRUE(w.t.StepUntil([&] { return !w.camera->IsSequenceRunning("ISetCameraPos"); }, 300));
  EXPECT_EQ(rig().x, 0.7f);
  EXPECT_NEAR(rig().y, CameraFollow::kMarketViewY, CameraFollow::kMenuMoveCloseness);
  EXPECT_EQ(rig().z, UiWorld::kMenuView.z);

  w.camera->SetMainMenu();
  ASSERT_TRUE(w.t.StepUntil([&] { return !w.camera->IsSequenceRunning("ISetCameraPos"); }, 300));
  EXPECT_LE(Vector2::Distance(rig().xy(), UiWorld::kMenuView.xy()), CameraFollow::kMenuMoveCloseness);
}

TEST_F(CameraRigTest, SwitchingViewsMidMoveRedirectsAtOnce) {
  w.camera->SetMarketMenu();
  w.t.StepFrames(5);
  const float midway = rig().y;
  ASSERT_LT(midway, UiWorld::kMenuView.y);
  w.camera->SetMainMenu();
  EXPECT_EQ(w.camera->runningSequenceCount(), 1) << "the market move is cancelled";
  w.t.StepFrames(10);
  EXPECT_GT(rig().y, midway) << "now heading back up";
}

TEST_F(CameraRigTest, HeadshotShakeJoltsTheCameraObjectAroundItsRestAndNotTheRig) {
  w.StartRun(0);
  const Vector3 rest = cameraObject->transform().localPosition;
  w.camera->StartShake();
  EXPECT_FLOAT_EQ(shaker->shakeDuration, CameraFollow::kShakeSeconds);
  int moved = 0;
  for (int frame = 0; frame < 9; ++frame) {
    w.t.StepFrames(1);
    const Vector3 offset = cameraObject->transform().localPosition - rest;
    EXPECT_LE(offset.magnitude(), shaker->shakeAmount + 1e-5f);
    moved += offset.magnitude() > 0;
    EXPECT_EQ(rig().xy(), UiWorld::kMenuView.xy()) << "the rig stays put";
  }
  EXPECT_GE(moved, 8);
  w.t.StepFrames(2);
  EXPECT_EQ(cameraObject->transform().localPosition, rest) << "ends exactly at rest";
  EXPECT_EQ(shaker->shakeDuration, 0);
}

TEST_F(CameraRigTest, ASecondHeadshotRestartsTheShakeInsteadOfAddingToIt) {
  w.camera->StartShake();
  w.t.StepFrames(5);
  w.camera->StartShake();
  EXPECT_FLOAT_EQ(shaker->shakeDuration, CameraFollow::kShakeSeconds);
}

TEST_F(CameraRigTest, PausedShakeHoldsItsOffsetInsteadOfTrembling) {
  w.camera->StartShake();
  w.t.StepFrames(2);
  Time::timeScale = 0;
  const Vector3 held = cameraObject->transform().localPosition;
  w.t.StepFrames(5);
  EXPECT_EQ(cameraObject->transform().localPosition, held);
  Time::timeScale = 1;
  w.t.StepFrames(12);
  EXPECT_EQ(shaker->shakeDuration, 0);
}

TEST_F(CameraRigTest, BossLandingPlaysTheCameraMoveBelowTheRigAndSettlesBack) {
  Animator* move = w.Find(CameraRig::kMove)->GetComponent<Animator>();
  w.camera->PlayBossFirstCame();
  EXPECT_EQ(move->currentStateName(), CameraRig::kBossClip);
  w.t.StepSeconds(0.1f);
  EXPECT_LT(move->transform().localPosition.y, -0.1f);
  EXPECT_EQ(rig(), UiWorld::kMenuView);
  w.t.StepSeconds(1);
  EXPECT_EQ(move->transform().localPosition.y, 0);
  EXPECT_EQ(move->transform().localRotation, 0);
}

}  // namespace
