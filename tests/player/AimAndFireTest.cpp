/*
 * Plays the aiming and shooting controls in a running game scene and checks the arm angle, facing,
 * sight, bullets and reload state that follow. A test builds a QuietRun, often with a gun of known
 * damage, bullet count and fire period, then calls the hud's press and release handlers and steps
 * frames. A press or release takes effect in a later frame, so a Step belongs between the call and
 * the check. Angles are degrees above the horizontal whichever way the player faces; facing is -1
 * for left and 1 for right. The last tests cover the gun itself: its choice, storage and recoil.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>
#include "QuietRun.h"
#include "gameflow/GameStateManager.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/Mathf.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/LineRenderer.h"
#include "platform/storage/PlayerPrefs.h"
#include "player/AmmoCreator.h"
#include "player/BaseBullet.h"
#include "player/CommonGun.h"
#include "player/GameMenuControl.h"
#include "player/Gun.h"
#include "player/MathUtility.h"
#include "player/PlayerCreator.h"
#include "player/PlayerMain.h"
#include "player/PlayerMotionControl.h"
#include "player/PlayerWeaponControl.h"
#include "support/GameUi.h"
#include "support/LogExpectations.h"

namespace {

// The arm moves in whole steps of this size, so the checks on its turning points allow one step of
// overshoot.
constexpr float kStep = PlayerWeaponControl::kSweepSpeed * TestScene::kFrameSeconds;  // degrees per frame

using Aimer = QuietRun;
using AimerOptions = QuietRunOptions;

// The fire period is in seconds and runs from the shot, not from the end of the burst.
AimerOptions OneGunRun(int damage, int bullets, float firePeriod) {
  AimerOptions options;
  options.gun = {damage, bullets, firePeriod};
  return options;
}

// Reads the sight object's own active flag. The gun and its DirectionChecker must exist, as
// neither is tested for null here.
bool SightShown(const Aimer& w) {
  return w.gun()->DirectionChecker->activeSelf();
}

TEST(MathUtility, RealAngleMapsAboveHalfTurnToNegative) {
  EXPECT_FLOAT_EQ(MathUtility::GetRealAngle(0), 0);
  EXPECT_FLOAT_EQ(MathUtility::GetRealAngle(180), 180);
  EXPECT_FLOAT_EQ(MathUtility::GetRealAngle(180.5f), -179.5f);
  EXPECT_FLOAT_EQ(MathUtility::GetRealAngle(359), -1);
  // A small negative angle must survive the round trip, or an arm just below level would read as
  // nearly a full turn.
  EXPECT_FLOAT_EQ(MathUtility::GetRealAngle(MathUtility::EulerAngle(-0.25f)), -0.25f);
  EXPECT_NEAR(MathUtility::LerpRotation(20, 0, 1), 0, 1e-4);
  // 350 counts as -10, so halfway to 10 is 0. Interpolating the raw numbers would give 180 and
  // swing the arm the long way round.
  EXPECT_NEAR(MathUtility::LerpRotation(350, 10, 0.5f), 0, 1e-3);
}

TEST(Aim, TheNewPlayerStandsReadyWithTheStoredGunAtRest) {
  AimerOptions beforeAnyRun;
  beforeAnyRun.run = false;
  Aimer w(beforeAnyRun);
  PlayerMain* player = w.player();
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->transform().position(), (Vector3{0, 0.29f, 0}));
  EXPECT_EQ(player->State, PlayerMain::ePlayerState::IDLE);
  EXPECT_TRUE(w.weapon().isReloaded);
  EXPECT_FALSE(w.weapon().isFiring);
  ASSERT_NE(w.gun(), nullptr);
  EXPECT_EQ(w.gun()->gameObject()->parent(), w.weapon().WeaponParents.get());
  // A zero offset from the parent is the rest pose; recoil shows up as a negative x here.
  EXPECT_EQ(w.gun()->gameObject()->transform().localPosition, Vector3{});
  // The sight waits hidden 0.1 in front of the muzzle, along the barrel.
  ASSERT_NE(w.gun()->DirectionChecker.get(), nullptr);
  EXPECT_FALSE(SightShown(w));
  const Vector2 fire = w.gun()->FireDirection();
  EXPECT_NEAR(fire.x, 1, 1e-4);
  EXPECT_NEAR(fire.y, 0, 1e-4);
  EXPECT_FLOAT_EQ(w.aim(), 0);
}

TEST(Aim, HoldingSweepsBetweenTheLimitsAndShowsTheSight) {
  Aimer w;
  w.hud->OnDown_LeftShot();
  w.Step();
  EXPECT_EQ(w.facing(), -1);
  EXPECT_NEAR(w.aim(), kStep, 1e-3);
  // The sight appears with a delay: still hidden after one frame of holding, shown by the seventh.
  // A quick tap therefore never brings it up.
  EXPECT_FALSE(SightShown(w));
  w.Step(6);
  EXPECT_TRUE(SightShown(w));

  float highest = w.aim(), lowest = w.aim();
  // Seven frames have already been stepped above, so the count starts there and the loop gives up
  // at frame 360, six seconds into the hold.
  int frames = 7, topFrame = -1, secondTopFrame = -1;
  float previous = w.aim();
  bool rising = true;
  for (; frames < 60 * 6; ++frames) {
    w.Step();
    const float a = w.aim();
    highest = std::max(highest, a);
    lowest = std::min(lowest, a);
    // The first fall after a rise marks a top. The first top found goes to topFrame and the next
    // to secondTopFrame, so their distance is one full period, free of the start from level.
    if (rising && a < previous) {
      (topFrame < 0 ? topFrame : secondTopFrame) = frames;
      if (secondTopFrame >= 0) break;
    }
    rising = a > previous;
    previous = a;
  }
  // Just above the upper limit, just below level, and about 2.4 s for one full up and down.
  EXPECT_GT(highest, PlayerWeaponControl::kSweepUpperLimit);
  // The arm turns round only after passing a limit, so it may stand up to one step beyond it; the
  // small extra term absorbs float error.
  EXPECT_LE(highest, PlayerWeaponControl::kSweepUpperLimit + kStep + 1e-3f);
  EXPECT_LT(lowest, 0);
  EXPECT_GE(lowest, -kStep - 1e-3f);
  // Also stops the test if no second top was found, since secondTopFrame is then still -1.
  ASSERT_GT(secondTopFrame, topFrame);
  EXPECT_NEAR((secondTopFrame - topFrame) * TestScene::kFrameSeconds, 2.4f, 0.1f);
  EXPECT_EQ(w.facing(), -1);
}

// Each held button adds its own sweep step, so 30 frames give 60 steps: 25 degrees instead of
// 12.5. Both releases land in the same frame and must be used up together, or the leftover flag
// could fire a second shot.
TEST(Aim, BothButtonsSweepTwiceAFrameFacingRightAndOneReleasePairFiresOnce) {
  Aimer w(OneGunRun(1, 1, 0.5f));
  w.hud->OnDown_LeftShot();
  w.hud->OnDown_RightShot();
  w.Step(30);
  EXPECT_EQ(w.facing(), 1);
  // 50 degrees per second for half a second.
  EXPECT_NEAR(w.aim(), 25, 1e-2);
  w.hud->OnUp_LeftShot();
  w.hud->OnUp_RightShot();
  w.Step(2);
  EXPECT_EQ(w.ammo->CreatedArrows.size(), 1u);
  EXPECT_FALSE(w.hud->LEFT_UP);
  EXPECT_FALSE(w.hud->RIGHT_UP);
}

TEST(Aim, AQuickTapTurnsAndFiresAlongTheArmWithoutTheSight) {
  Aimer w(OneGunRun(1, 1, 0.5f));
  w.hud->OnDown_LeftShot();
  w.Step();
  w.hud->OnUp_LeftShot();
  w.Step();
  EXPECT_EQ(w.facing(), -1);
  EXPECT_FALSE(SightShown(w));
  w.Step(2);
  ASSERT_EQ(w.LiveBullets().size(), 1u);
  GameObject* bullet = w.LiveBullets()[0];
  // Fired left, just above the horizontal (one sweep step), with no spread.
  const Vector2 v = bullet->GetComponent<Rigidbody2D>()->velocity();
  EXPECT_LT(v.x, 0);
  // Negating x mirrors the leftward shot, so the angle is measured up from the left horizontal and
  // compares directly with the arm's one step.
  EXPECT_NEAR(std::atan2(v.y, -v.x) * 180 / 3.14159265f, kStep, 1e-2);
  EXPECT_EQ(bullet->GetComponent<BaseBullet>()->Damage, 1);
}

TEST(Fire, ReleasingDuringTheReloadIsWastedButTheNextSweepStartsUpward) {
  Aimer w(OneGunRun(1, 1, 1.0f));
  w.hud->OnDown_RightShot();
  w.Step();
  w.hud->OnUp_RightShot();
  w.Step(2);
  ASSERT_EQ(w.ammo->CreatedArrows.size(), 1u);
  // The burst (0.2 s) is over, the reload (1 s) is not.
  w.StepSeconds(0.3f);
  EXPECT_FALSE(w.weapon().isFiring);
  EXPECT_FALSE(w.weapon().isReloaded);
  EXPECT_TRUE(w.weapon().isReloading);
  // Set by hand to downward, so that the final check proves the wasted release put it back to
  // upward.
  w.weapon().RotationDirection = -1;
  const float armBefore = w.aim();
  w.hud->OnDown_LeftShot();
  w.Step(3);
  // Turned, but the arm holds still while the gun reloads.
  EXPECT_EQ(w.facing(), -1);
  EXPECT_FLOAT_EQ(w.aim(), armBefore);
  w.hud->OnUp_LeftShot();
  w.Step(2);
  EXPECT_EQ(w.ammo->CreatedArrows.size(), 1u);
  EXPECT_EQ(w.weapon().RotationDirection, 1);
}

TEST(Fire, TheBurstBlocksTheArmAndTheReloadTheNextShot) {
  Aimer w(OneGunRun(1, 3, 0.5f));
  w.hud->OnDown_RightShot();
  w.Step();
  w.hud->OnUp_RightShot();
  // The release is handled in the next frame, so the shot's time is one frame ahead of the current
  // clock.
  const double shotAt = Time::time + TestScene::kFrameSeconds;
  w.Step();
  ASSERT_TRUE(w.weapon().isFiring);
  double freed = -1, reloaded = -1;
  for (int i = 0; i < 60 && reloaded < 0; ++i) {
    w.Step();
    if (freed < 0 && !w.weapon().isFiring) freed = Time::time - shotAt;
    if (reloaded < 0 && w.weapon().isReloaded) reloaded = Time::time - shotAt;
  }
  // The state is sampled once a frame, so a change may be seen up to one frame late but must not
  // come early. The 0.5 s reload overlaps the 0.3 s burst; run one after the other they would take
  // 0.8 s.
  EXPECT_NEAR(freed, 0.3, TestScene::kFrameSeconds + 1e-4);
  EXPECT_GE(freed, 0.3 - 1e-4);
  EXPECT_NEAR(reloaded, 0.5, TestScene::kFrameSeconds + 1e-4);
  EXPECT_GE(reloaded, 0.5 - 1e-4);
}

TEST(Fire, TheArmReturnsToRestWhenNoButtonIsHeld) {
  Aimer w(OneGunRun(1, 1, 0.3f));
  w.hud->OnDown_RightShot();
  // Forty steps at 25 degrees per second raise the arm to about 16.7 degrees, well clear of rest.
  w.Step(40);
  const float raised = w.aim();
  EXPECT_GT(raised, 10);
  w.hud->OnUp_RightShot();
  w.Step();
  // Blocked during the burst, then eased back at a tenth of the way per frame's tenth of a second.
  EXPECT_NEAR(w.aim(), raised, 1e-3);
  w.StepSeconds(1);
  EXPECT_NEAR(w.aim(), 0, 0.05f);
  // Also during a climb.
  w.hud->OnDown_RightShot();
  w.Step(30);
  // The release and the climb fall between the same two frames, so the arm is still raised when
  // the climb begins.
  w.hud->OnUp_RightShot();
  w.Climb();
  w.Step();
  const float before = w.aim();
  w.Step(10);
  EXPECT_LT(std::fabs(w.aim()), std::fabs(before));
}

TEST(StageChange, AButtonHeldThroughAClimbNoLongerAimsAndItsReleaseFiresOnTheNewFloor) {
  Aimer w(OneGunRun(1, 1, 0.5f));
  w.hud->OnDown_RightShot();
  w.Step(10);
  w.Climb();
  w.Step(30);
  // The climb drops the held state although the button was never let go. The later release is
  // still accepted on the new floor and fires with the arm back at rest; aiming again takes a new
  // press.
  EXPECT_FALSE(w.hud->RIGHT_PUSH);
  w.Arrive();
  w.Step(30);
  EXPECT_NEAR(w.aim(), 0, 0.05f);
  EXPECT_TRUE(w.ammo->CreatedArrows.empty());
  w.hud->OnUp_RightShot();
  w.Step(2);
  EXPECT_EQ(w.ammo->CreatedArrows.size(), 1u);
}

TEST(StageChange, APressDuringAClimbAimsFromTheFirstFrameOnTheNewFloor) {
  Aimer w(OneGunRun(1, 1, 0.5f));
  w.Climb();
  w.Step(30);
  // The climb decides which way the player faces, so the direction is remembered rather than
  // assumed.
  const float walking = w.facing();
  w.hud->OnDown_LeftShot();
  w.Step(20);
  // The climb walks the player; the press neither turns nor aims it.
  EXPECT_FLOAT_EQ(w.aim(), 0);
  EXPECT_EQ(w.facing(), walking);
  w.Arrive();
  w.Step(2);
  EXPECT_EQ(w.facing(), -1);
  EXPECT_GT(w.aim(), 0);
}

TEST(StageChange, APressAndReleaseDuringAClimbFiresNothing) {
  Aimer w(OneGunRun(1, 1, 0.5f));
  w.Climb();
  w.Step(30);
  w.hud->OnDown_RightShot();
  w.Step(5);
  w.hud->OnUp_RightShot();
  w.Step(5);
  w.Arrive();
  w.Step(10);
  EXPECT_TRUE(w.ammo->CreatedArrows.empty());
  // The release flag must be used up during the climb; left standing, it would fire a shot on
  // arrival.
  EXPECT_FALSE(w.hud->RIGHT_UP);
}

TEST(StageChange, ASightShowPendingAtTheClimbIsCancelled) {
  Aimer w;
  w.hud->OnDown_RightShot();
  w.Step(2);
  EXPECT_TRUE(w.weapon().IsSequenceRunning("IActivateDirectionChecker"));
  w.Climb();
  // Checked without stepping a frame: the climb itself stops the pending sequence, which could
  // otherwise show the sight on a player who is no longer aiming.
  EXPECT_FALSE(w.weapon().IsSequenceRunning("IActivateDirectionChecker"));
}

TEST(Fire, NoInputOutsideTheGameState) {
  Aimer w(OneGunRun(1, 1, 0.5f));
  ASSERT_TRUE(w.Click("btnPause"));
  // The state is asserted after this frame and before any input, so a missing shot can be put down
  // to the pause.
  w.Step();
  ASSERT_EQ(GameStateManager::GAME_STATE, GameState::PAUSE);
  w.hud->OnDown_RightShot();
  w.Step(10);
  EXPECT_FLOAT_EQ(w.aim(), 0);
  w.hud->OnUp_RightShot();
  w.Step(2);
  EXPECT_TRUE(w.ammo->CreatedArrows.empty());
}

TEST(Laser, TheSightEndsOnTheFirstEnemyWithinReachAndComesBackAtTheShot) {
  Aimer w;
  GameObject* wall = w.t->CreateObject("EnemyWall");
  wall->layer = Layers::NameToLayer("Enemy");
  const Vector3 at = w.at();
  wall->transform().localPosition = {at.x + 2, at.y + 0.71f, 0};
  // The wall is 0.5 wide and centred 2 ahead, so its near face is at 2 - 0.25 = 1.75. Its height
  // of 4 keeps it in the line's way while the arm rises.
  wall->AddComponent<BoxCollider2D>(Vector2{0.5f, 4})->isTrigger = true;
  LineRenderer* line = w.gun()->Laser.get();
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->GetPosition(1), (Vector3{4, 0, 0}));
  w.hud->OnDown_RightShot();
  w.Step(10);
  // The line's far end lies on the wall's near face.
  EXPECT_NEAR(line->WorldPoints()[1].x, at.x + 1.75f, 0.01f);
  // Out of reach: the length stays as it was.
  wall->transform().localPosition = {at.x + 20, at.y + 0.71f, 0};
  const Vector3 end = line->GetPosition(1);
  w.Step(5);
  EXPECT_EQ(line->GetPosition(1), end);
  w.hud->OnUp_RightShot();
  w.Step();
  // The shot restores the full 4 units, so a length shortened by one enemy does not carry over to
  // the next aim.
  EXPECT_EQ(line->GetPosition(1), (Vector3{4, 0, 0}));
  EXPECT_FALSE(SightShown(w));
}

TEST(Laser, AnythingNotOnTheEnemyLayerLeavesTheSightAlone) {
  Aimer w;
  GameObject* crate = w.t->CreateObject("Crate");
  // Same place and size as the wall in the test above, so a sight that ignored layers would be cut
  // at 1.75 here too.
  crate->transform().localPosition = {w.at().x + 2, w.at().y + 0.71f, 0};
  crate->AddComponent<BoxCollider2D>(Vector2{0.5f, 4});
  w.hud->OnDown_RightShot();
  w.Step(10);
  EXPECT_EQ(w.gun()->Laser->GetPosition(1), (Vector3{4, 0, 0}));
}

TEST(Gun, SetGunReplacesTheGunAndStoresTheChoice) {
  Aimer w;
  // Held as a Ref because it reads as empty once the gun is destroyed, which a raw pointer could
  // not show.
  Ref<Gun> old = w.gun();
  w.weapon().SetGun(3);
  w.Step();
  EXPECT_FALSE(old);
  EXPECT_EQ(w.weapon().GunId, 3);
  EXPECT_EQ(PlayerPrefs::GetInt("SELECTED_GUN", -1), 3);
  EXPECT_EQ(w.gun()->gameObject()->name, w.guns->Guns[3].prfGun->name() + " (Clone)");
  // An id past the 18 guns is refused as a whole: the carried gun and the stored choice both stay
  // at 3, and an error is logged.
  w.weapon().SetGun(99);
  EXPECT_EQ(w.weapon().GunId, 3);
  EXPECT_EQ(PlayerPrefs::GetInt("SELECTED_GUN", -1), 3);
  ExpectLogError("CommonGun: no gun 99 in Guns (18 guns)");
}

TEST(Gun, AStoredGunOutsideTheCatalogueIsReadAsTheFirst) {
  AimerOptions options;
  options.stored = {{"SELECTED_GUN", 40}};
  Aimer w(options);
  EXPECT_EQ(w.weapon().GunId, 0);
  ASSERT_NE(w.gun(), nullptr);
  ExpectLogWarning("PlayerWeaponControl: stored SELECTED_GUN 40 is not a gun (18 guns); carrying gun 0");
}

TEST(Gun, RecoilKicksBackATenthAndReturns) {
  Aimer w;
  Gun* gun = w.gun();
  gun->Recoil();
  float back = 0;
  for (int i = 0; i < 30; ++i) {
    w.Step();
    // Keeps the farthest point back, as the kick and the return both happen within these 30
    // frames.
    back = std::min(back, gun->transform().localPosition.x);
  }
  EXPECT_LE(back, -Gun::kRecoilDistance + 1e-4f);
  // Recoil also moves in whole frame steps, so it may pass the full distance, and on the way back
  // the rest position, by up to one step.
  EXPECT_GE(back, -Gun::kRecoilDistance - Gun::kRecoilSpeed * TestScene::kFrameSeconds);
  EXPECT_GE(gun->transform().localPosition.x, 0);
  EXPECT_LT(gun->transform().localPosition.x, Gun::kRecoilSpeed * TestScene::kFrameSeconds);
  EXPECT_FALSE(gun->IsSequenceRunning("IRecoil"));
}

}  // namespace
