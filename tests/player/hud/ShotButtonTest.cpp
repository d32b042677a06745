/*
 * Checks how the two shot buttons, with their keys and gamepad equivalents, become the HUD's four
 * push and release flags, and how those flags behave across a climb between floors. On stage a
 * press sets its flag at once. During a climb the player's input step clears the flags each frame,
 * so a press is remembered by a waiting HUD sequence that sets the flag on arrival, unless a
 * release or a reset ends the wait first. The tests read the flags, the running sequences and, for
 * keys, the player's turn and the gun's firing.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Mathf.h"
#include "player/PlayerMain.h"
#include "player/PlayerMotionControl.h"
#include "player/PlayerWeaponControl.h"
#include "support/GameUi.h"

namespace {

using State = LevelController::eLevelState;

// A run of the first level with the player on its first floor. The player's own input step clears the
// four flags every frame while the level is not ON_STAGE (which is what makes a press during a climb
// count only through the HUD's wait).
class ShotButtons : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(w.StartRun(0, true)); }
  State state() const { return w.level()->LevelState; }

  GameUi w;
};

TEST_F(ShotButtons, PressAndReleaseOnStageSetTheFlagsOfTheirSide) {
  // Pointers to members let one loop body check the same flags for either side.
  struct Side {
    const char* button;
    bool GameMenuControl::*push;
    bool GameMenuControl::*up;
  };
  for (Side side : {Side{HudPanel::kRightShot, &GameMenuControl::RIGHT_PUSH, &GameMenuControl::RIGHT_UP},
                    Side{HudPanel::kLeftShot, &GameMenuControl::LEFT_PUSH, &GameMenuControl::LEFT_UP}}) {
    ASSERT_TRUE(w.ui().Press(side.button)) << side.button;
    EXPECT_TRUE(w.hud->*side.push) << side.button;
    EXPECT_FALSE(w.hud->*side.up) << side.button;
    EXPECT_EQ(w.hud->runningSequenceCount(), 0) << "no wait while on stage";
    ASSERT_TRUE(w.ui().Release(side.button));
    EXPECT_FALSE(w.hud->*side.push) << side.button;
    EXPECT_TRUE(w.hud->*side.up) << side.button;
    // A release leaves its UP flag set until something consumes it. No frame is stepped here, so
    // the flags are cleared by hand before the other side is tried.
    w.hud->ResetForStageChange();
  }
}

TEST_F(ShotButtons, KeysAndGamepadShouldersAndTriggersHoldTheShotButtons) {
  struct Case {
    const char* key;  // "pad:" and a pad button name for the gamepad
    bool GameMenuControl::*push;
    bool GameMenuControl::*up;
    float side;  // where the player turns while it is held
  };
  PlayerMain* player = PlayerCreator::ActivePlayerMain.get();
  ASSERT_NE(player, nullptr);
  PlayerWeaponControl& weapon = *player->myWeaponControl;
  for (Case c : {Case{"Right", &GameMenuControl::RIGHT_PUSH, &GameMenuControl::RIGHT_UP, 1},
                 Case{"D", &GameMenuControl::RIGHT_PUSH, &GameMenuControl::RIGHT_UP, 1},
                 Case{"pad:rightshoulder", &GameMenuControl::RIGHT_PUSH, &GameMenuControl::RIGHT_UP, 1},
                 Case{"pad:righttrigger", &GameMenuControl::RIGHT_PUSH, &GameMenuControl::RIGHT_UP, 1},
                 Case{"Left", &GameMenuControl::LEFT_PUSH, &GameMenuControl::LEFT_UP, -1},
                 Case{"A", &GameMenuControl::LEFT_PUSH, &GameMenuControl::LEFT_UP, -1},
                 Case{"pad:leftshoulder", &GameMenuControl::LEFT_PUSH, &GameMenuControl::LEFT_UP, -1},
                 Case{"pad:lefttrigger", &GameMenuControl::LEFT_PUSH, &GameMenuControl::LEFT_UP, -1}}) {
    // A name such as "pad:rightshoulder" is cut after its four-character prefix and sent to the
    // gamepad as "rightshoulder"; other names go to the keyboard.
    const std::string_view name(c.key);
    const bool pad = name.rfind("pad:", 0) == 0;
    const auto press = [&](bool down) {
      if (pad)
        w.Pad(name.substr(4), down);
      else
        w.Key(name, down);
    };
    // Each key after the gun is ready again, facing away from the key's side.
    ASSERT_TRUE(w.t.StepUntil([&] { return weapon.isReloaded && !weapon.isFiring; })) << c.key;
    // Facing the other way first proves that the press made the turn. Only the sign changes, so
    // the player keeps its size.
    player->myMotionControl->transform().localScale.x = -c.side * std::fabs(player->transform().localScale.x);
    press(true);
    EXPECT_TRUE(w.hud->*c.push) << c.key;
    EXPECT_EQ(Mathf::Sign(player->transform().localScale.x), c.side)
        << c.key << ": the player turns that way";
    press(false);
    EXPECT_FALSE(w.hud->*c.push) << c.key;
    // The player's input step took the release in the same frame: the gun fired.
    EXPECT_FALSE(w.hud->*c.up) << c.key;
    // isFiring is true only because the release was consumed, and the next case waits for it to
    // end before pressing again.
    EXPECT_TRUE(weapon.isFiring) << c.key << ": the release fires";
  }
}

TEST_F(ShotButtons, PressedDuringAClimbAndHeldStartsAimingInTheFirstFrameOfTheNewFloor) {
  ASSERT_TRUE(w.BeginClimb());
  w.t.StepFrames(2);
  ASSERT_TRUE(w.ui().Press(HudPanel::kRightShot));
  // Long enough for the input step to drop the flag many times while the button stays held, so
  // only the wait can bring it back on arrival.
  w.t.StepFrames(20);
  ASSERT_EQ(state(), State::CHANGING_STAGE) << "still climbing";
  EXPECT_FALSE(w.hud->RIGHT_PUSH) << "the input step drops the press while climbing";

  ASSERT_TRUE(w.FinishClimb());  // stops in the first frame on the new floor
  EXPECT_TRUE(w.hud->RIGHT_PUSH);
  // The wait ends once it has set the flag. After that the flag has to hold by itself for the
  // following frames.
  EXPECT_FALSE(w.hud->IsSequenceRunning("IWaitForChangeRightPush"));
  w.t.StepFrames(5);
  EXPECT_TRUE(w.hud->RIGHT_PUSH) << "no second press needed";
  w.ui().Release(HudPanel::kRightShot);
  EXPECT_TRUE(w.hud->RIGHT_UP);
}

TEST_F(ShotButtons, PressedAndReleasedDuringAClimbFiresNothing) {
  ASSERT_TRUE(w.BeginClimb());
  ASSERT_TRUE(w.ui().Press(HudPanel::kLeftShot));
  w.t.StepFrames(3);
  w.ui().Release(HudPanel::kLeftShot);
  // Letting go ends the wait, otherwise the new floor would begin with the player aiming and no
  // button held.
  EXPECT_FALSE(w.hud->IsSequenceRunning("IWaitForChangeLeftPush"));
  // The release still raises LEFT_UP, and the next input step clears it because the level is not
  // ON_STAGE.
  w.t.StepFrames(1);
  EXPECT_FALSE(w.hud->LEFT_UP) << "the release is cleared unfired while climbing";

  ASSERT_TRUE(w.FinishClimb());
  w.t.StepFrames(3);
  EXPECT_FALSE(w.hud->LEFT_PUSH);
  EXPECT_FALSE(w.hud->LEFT_UP);
}

TEST_F(ShotButtons, HeldFromBeforeTheClimbDoesNotAimAfterItAndItsReleaseFiresOnce) {
  // Pressed while on stage, so no wait is started. The climb clears the flag and nothing sets it
  // again on arrival, although the button is still down.
  ASSERT_TRUE(w.ui().Press(HudPanel::kRightShot));
  w.t.StepFrames(2);
  ASSERT_TRUE(w.BeginClimb());
  w.t.StepFrames(10);
  ASSERT_TRUE(w.FinishClimb());
  w.t.StepFrames(3);
  EXPECT_FALSE(w.hud->RIGHT_PUSH);

  w.ui().Release(HudPanel::kRightShot);
  // A release raises its UP flag even when the matching push flag was already cleared.
  EXPECT_TRUE(w.hud->RIGHT_UP);
  EXPECT_FALSE(w.hud->RIGHT_PUSH);
}

TEST_F(ShotButtons, AWaitEndsWithTheRunWhoseLevelItWatched) {
  ASSERT_TRUE(w.BeginClimb());
  w.ui().Press(HudPanel::kRightShot);
  // Confirms that a wait is running, so its absence after the run ends means something.
  ASSERT_TRUE(w.hud->IsSequenceRunning("IWaitForChangeRightPush"));
  w.game->GameOverDirect();  // the HUD's reset stops every HUD sequence
  EXPECT_FALSE(w.hud->IsSequenceRunning("IWaitForChangeRightPush"));
  EXPECT_FALSE(w.hud->RIGHT_PUSH);
}

TEST_F(ShotButtons, ResetsClearEveryFlag) {
  GameMenuControl& hud = *w.hud;
  // Reads the live HUD through the reference, so the same check serves both resets.
  auto anyFlag = [&hud] { return hud.RIGHT_PUSH || hud.RIGHT_UP || hud.LEFT_PUSH || hud.LEFT_UP; };
  // All four are set by hand, so a reset that missed one would show. They are set again before the
  // second reset because the first has cleared them.
  hud.RIGHT_PUSH = hud.RIGHT_UP = hud.LEFT_PUSH = hud.LEFT_UP = true;
  hud.ResetForStageChange();
  EXPECT_FALSE(anyFlag()) << "stage change";
  hud.RIGHT_PUSH = hud.RIGHT_UP = hud.LEFT_PUSH = hud.LEFT_UP = true;
  hud.Reset();
  EXPECT_FALSE(anyFlag()) << "end of run";
}

TEST_F(ShotButtons, PauseButtonFreezesTimeAndShowsThePausePanel) {
  ASSERT_TRUE(w.ui().Click(HudPanel::kPause));
  // With a time scale of 0, scaled game time stops while the pause panel is shown.
  EXPECT_EQ(Time::timeScale, 0.0f);
  EXPECT_EQ(GameStateManager::GAME_STATE, GameState::PAUSE);
  EXPECT_EQ(w.menus->VisibleMenu(), w.menus->Menu_Pause.get());
  EXPECT_FALSE(w.Shown(HudPanel::kRightShot)) << "the shot buttons go with the in-game panel";
}

}  // namespace
