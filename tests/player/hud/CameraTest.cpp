/*
 * Checks the camera's movement in the game scene: following the player upwards, the market and
 * menu views, the headshot shake and the boss landing move. Three objects are moved separately:
 * the rig follows and changes view, the kMove object plays the boss clip, and the camera object
 * shakes around its own rest position. The tests therefore often check that one of them moved
 * while the rig stayed put. Apart from the direct SmoothDamp test, they call the game or camera,
 * step frames and read the positions back.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/anim/Animator.h"
#include "player/CameraShake.h"
#include "player/PlayerMain.h"
#include "support/GameUi.h"

namespace {

class CameraRigTest : public ::testing::Test {
 protected:
  // A failed assertion in SetUp keeps the test body from running, so the tests can use the player
  // without a null check.
  void SetUp() override {
    cameraObject = w.Find(CameraRig::kCamera);
    shaker = cameraObject->GetComponent<CameraShake>();
    ASSERT_NE(player(), nullptr) << "the player stands at its start from the first frame";
  }
  Vector3 rig() const { return w.rig->transform().position(); }
  // The player the game made, the camera's target.
  static GameObject* player() {
    PlayerMain* main = PlayerCreator::ActivePlayerMain.get();
    return main ? main->gameObject() : nullptr;
  }
  // The followed point of the player's current position.
  static float TargetY() { return player()->transform().position().y + GameUi::kFollowOffset.y; }

  GameUi w;
  GameObject* cameraObject = nullptr;
  CameraShake* shaker = nullptr;
};

// Calls the smoothing function directly with a 0.02 s step, so no scene timing is involved.
TEST_F(CameraRigTest, SmoothDampApproachesWithoutOvershootAndWithinTheSpeedLimit) {
  struct Case {
    float smoothTime, maxSpeed, distance;
  };
  // The cases cover a common move, a very short one, a long one held back by a low speed limit,
  // and a downward one. At 20 units per second a step may cover 0.4 units; at 2 units per second,
  // 0.04.
  for (Case c : {Case{0.1f, 20, 3}, Case{0.1f, 20, 0.05f}, Case{0.5f, 2, 10}, Case{0.1f, 20, -6}}) {
    // The velocity v lives outside the step loop, so the speed carries over from one step to the
    // next.
    Vector3 p{1, 0, 0}, v{};
    const Vector3 target{1, c.distance, 0};
    float previous = 0;
    for (int step = 0; step < 2000 && p != target; ++step) {
      const Vector3 next = CameraFollow::SmoothDamp(p, target, v, c.smoothTime, c.maxSpeed, 0.02f);
      const float moved = Vector3::Distance(next, p);
      EXPECT_LE(moved, c.maxSpeed * 0.02f + 1e-4f) << "speed limit, distance " << c.distance;
      EXPECT_LE(std::fabs(next.y - 0), std::fabs(c.distance) + 1e-5f) << "no overshoot";
      // The product is positive when step and distance have the same sign, so one check serves
      // both directions: moving down by 0.1 toward -6 gives 0.6.
      EXPECT_GE((next.y - p.y) * c.distance, -1e-6f) << "always toward the target";
      EXPECT_EQ(next.x, 1) << "x stays";
      previous = next.y;
      p = next;
    }
    EXPECT_NEAR(previous, c.distance, 1e-3f);
  }
}

TEST_F(CameraRigTest, FollowsThePlayerUpOneFloorAtMostTwentyUnitsPerSecond) {
  ASSERT_TRUE(w.StartRun(0, true));
  // Position and time are both taken before the climb, because the speed limit below is measured
  // from this moment. Half a second later the rig may have risen about 10 units, plus one physics
  // step's worth.
  const Vector3 start = rig();
  const double t0 = Time::time;
  ASSERT_TRUE(w.BeginClimb());
  ASSERT_TRUE(w.FinishClimb());
  w.t.StepFrames(1);  // the rig's step of the frame after the climb
  float highest = start.y;
  for (int frame = 0; frame < 90; ++frame) {
    EXPECT_GE(rig().y, highest) << "never back down";
    // 20 units per second of physics time; a frame's steps may run up to one step ahead of its time.
    EXPECT_LE(rig().y - start.y, 20 * (Time::time - t0 + Time::fixedDeltaTime) + 1e-4) << "frame " << frame;
    // Raised each frame to the latest height, so even a small drop between two frames fails the
    // check above.
    highest = rig().y;
    w.t.StepFrames(1);
  }
  EXPECT_GT(rig().y, start.y + 1) << "one floor up";
  EXPECT_NEAR(rig().y, TargetY(), 0.05f);
  EXPECT_EQ(rig().x, start.x) << "the follow only moves y";
  EXPECT_EQ(rig().z, start.z);
}

TEST_F(CameraRigTest, AFallingPlayerDoesNotPullTheCameraDown) {
  ASSERT_TRUE(w.StartRun(0, true));
  ASSERT_TRUE(w.BeginClimb());
  ASSERT_TRUE(w.FinishClimb());
  w.t.StepSeconds(1.5f);
  const float top = rig().y;
  // The rig must have caught up first; otherwise it could still be rising when the player is
  // lowered.
  ASSERT_NEAR(top, TargetY(), 0.05f);
  // In play, a target below the rig is never followed.
  player()->transform().localPosition.y -= 5;
  w.t.StepSeconds(1);
  ASSERT_LT(TargetY(), top);
  EXPECT_EQ(rig().y, top) << "a target below the rig is never followed";
  player()->transform().localPosition.y += 5;
  w.t.StepFrames(1);

  // The dying player is pushed up once and falls off the floor; the run ends after it.
  PlayerCreator::ActivePlayerMain->Die(1);
  w.t.StepFrames(1);
  ASSERT_EQ(GameStateManager::GAME_STATE, GameState::FINISHING);
  // Stops just short of the death delay, while the run is still finishing, because the end of the
  // run moves the rig back to the menu view.
  w.t.StepSeconds(PlayerMain::kDieDelay - 0.05f);
  EXPECT_LT(TargetY(), top) << "fallen below the view";
  EXPECT_EQ(rig().y, top);
}

TEST_F(CameraRigTest, FollowsOnlyInPlayAndResetJumpsBackToTheMenuView) {
  // Lifts the player well above the menu view with no run started, so a rig that followed outside
  // play would visibly move. The lift is undone before the run begins.
  player()->transform().localPosition.y += 6;
  w.t.StepSeconds(0.5f);
  ASSERT_GT(TargetY(), GameUi::kMenuView.y + 5);
  EXPECT_EQ(rig(), GameUi::kMenuView) << "no run: no follow";
  player()->transform().localPosition.y -= 6;
  ASSERT_TRUE(w.StartRun(0, true));
  ASSERT_TRUE(w.BeginClimb());
  ASSERT_TRUE(w.FinishClimb());
  w.t.StepSeconds(1);
  EXPECT_GT(rig().y, GameUi::kMenuView.y + 1);
  w.game->GameOverDirect();
  // Checked without stepping a frame: the reset is a jump, not a smoothed move.
  EXPECT_EQ(rig(), GameUi::kMenuView);
}

TEST_F(CameraRigTest, MarketViewKeepsXAndBackReturnsToTheStart) {
  // The rig is moved off the menu's x, so the test can tell "x is kept" from "x was already
  // right".
  w.rig->transform().SetPosition({0.7f, GameUi::kMenuView.y, GameUi::kMenuView.z});
  w.camera->SetMarketMenu();
  ASSERT_TRUE(w.t.StepUntil([&] { return !w.camera->IsSequenceRunning("ISetCameraPos"); }, 300));
  EXPECT_EQ(rig().x, 0.7f);
  // The move ends once it is close enough, not exactly on the target, so the tolerance is the same
  // closeness value.
  EXPECT_NEAR(rig().y, CameraFollow::kMarketViewY, CameraFollow::kMenuMoveCloseness);
  EXPECT_EQ(rig().z, GameUi::kMenuView.z);

  w.camera->SetMainMenu();
  ASSERT_TRUE(w.t.StepUntil([&] { return !w.camera->IsSequenceRunning("ISetCameraPos"); }, 300));
  // Measured in x and y together, so the way back must also undo the 0.7 offset that the market
  // move kept.
  EXPECT_LE(Vector2::Distance(rig().xy(), GameUi::kMenuView.xy()), CameraFollow::kMenuMoveCloseness);
}

TEST_F(CameraRigTest, SwitchingViewsMidMoveRedirectsAtOnce) {
  w.camera->SetMarketMenu();
  w.t.StepFrames(5);
  const float midway = rig().y;
  ASSERT_LT(midway, GameUi::kMenuView.y);
  w.camera->SetMainMenu();
  // Still one sequence right after the switch: the new move takes the old one's place instead of
  // running beside it and pulling the other way.
  EXPECT_EQ(w.camera->runningSequenceCount(), 1) << "the market move is cancelled";
  w.t.StepFrames(10);
  EXPECT_GT(rig().y, midway) << "now heading back up";
}

TEST_F(CameraRigTest, HeadshotShakeJoltsTheCameraObjectAroundItsRestAndNotTheRig) {
  ASSERT_TRUE(w.StartRun(0, true));
  const Vector2 rigAt = rig().xy();
  const Vector3 rest = cameraObject->transform().localPosition;
  w.camera->StartShake();
  EXPECT_FLOAT_EQ(shaker->shakeDuration, CameraFollow::kShakeSeconds);
  int moved = 0;
  for (int frame = 0; frame < 9; ++frame) {
    w.t.StepFrames(1);
    const Vector3 offset = cameraObject->transform().localPosition - rest;
    EXPECT_LE(offset.magnitude(), shaker->shakeAmount + 1e-5f);
    // Adds 1 for each frame with an offset. One still frame out of nine is allowed by the check
    // after the loop.
    moved += offset.magnitude() > 0;
    EXPECT_EQ(rig().xy(), rigAt) << "the rig stays put";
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
  // Read before another frame passes. Adding would give more than the full duration, and ignoring
  // the second call would leave less.
  EXPECT_FLOAT_EQ(shaker->shakeDuration, CameraFollow::kShakeSeconds);
}

TEST_F(CameraRigTest, PausedShakeHoldsItsOffsetInsteadOfTrembling) {
  w.camera->StartShake();
  w.t.StepFrames(2);
  // The time scale is static, so it must be set back to 1, both for the shake to run out here and
  // for the tests that follow.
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
  // The clip is current as soon as the call returns, before any frame is stepped.
  EXPECT_EQ(move->currentStateName(), CameraRig::kBossClip);
  w.t.StepSeconds(0.1f);
  EXPECT_LT(move->transform().localPosition.y, -0.1f);
  EXPECT_EQ(rig(), GameUi::kMenuView);
  w.t.StepSeconds(1);
  // Compared exactly, because any offset left behind would shift the view for the rest of the run.
  EXPECT_EQ(move->transform().localPosition.y, 0);
  EXPECT_EQ(move->transform().localRotation, 0);
}

}  // namespace
