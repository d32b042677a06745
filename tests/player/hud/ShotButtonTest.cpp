#include <gtest/gtest.h>

#include "menus/UiWorld.h"

namespace {

using State = LevelController::eLevelState;

// Stands in for the player's input step: while the level is not ON_STAGE it clears all four flags
// every frame (which is what makes a press during a climb count only through the HUD's wait).
class InputStepProbe : public Component {
 public:
  GameMenuControl* hud = nullptr;
  LevelController* level = nullptr;

 protected:
  void Update() override {
    if (level->LevelState == State::ON_STAGE) return;
    hud->RIGHT_PUSH = hud->RIGHT_UP = hud->LEFT_PUSH = hud->LEFT_UP = false;
  }
};

class ShotButtons : public ::testing::Test {
 protected:
  void SetUp() override {
    w.StartRun(0, State::ON_STAGE);
    auto* probe = w.t->CreateObject("InputStep")->AddComponent<InputStepProbe>();
    probe->hud = w.hud;
    probe->level = w.level;
    w.t.StepFrames(1);
  }
  // The climb to the next floor: the level leaves ON_STAGE, the HUD's flags are cleared, and after
  // some frames the new floor begins.
  void BeginClimb() {
    w.level->LevelState = State::CHANGING_STAGE;
    w.hud->ResetForStageChange();
  }

  UiWorld w;
};

TEST_F(ShotButtons, PressAndReleaseOnStageSetTheFlagsOfTheirSide) {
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
    w.hud->ResetForStageChange();
  }
}

TEST_F(ShotButtons, KeysAndGamepadShouldersHoldTheShotButtons) {
  struct Case {
    const char* key;
    bool GameMenuControl::*push;
    bool GameMenuControl::*up;
  };
  for (Case c : {Case{"Right", &GameMenuControl::RIGHT_PUSH, &GameMenuControl::RIGHT_UP},
                 Case{"D", &GameMenuControl::RIGHT_PUSH, &GameMenuControl::RIGHT_UP},
                 Case{"rightshoulder", &GameMenuControl::RIGHT_PUSH, &GameMenuControl::RIGHT_UP},
                 Case{"Left", &GameMenuControl::LEFT_PUSH, &GameMenuControl::LEFT_UP},
                 Case{"A", &GameMenuControl::LEFT_PUSH, &GameMenuControl::LEFT_UP},
                 Case{"leftshoulder", &GameMenuControl::LEFT_PUSH, &GameMenuControl::LEFT_UP}}) {
    w.hud->ResetForStageChange();
    w.Key(c.key, true);
    EXPECT_TRUE(w.hud->*c.push) << c.key;
    w.Key(c.key, false);
    EXPECT_FALSE(w.hud->*c.push) << c.key;
    EXPECT_TRUE(w.hud->*c.up) << c.key;
  }
}

TEST_F(ShotButtons, PressedDuringAClimbAndHeldStartsAimingInTheFirstFrameOfTheNewFloor) {
  BeginClimb();
  w.t.StepFrames(2);
  ASSERT_TRUE(w.ui().Press(HudPanel::kRightShot));
  w.t.StepFrames(20);
  EXPECT_FALSE(w.hud->RIGHT_PUSH) << "the input step drops the press while climbing";

  w.level->LevelState = State::ON_STAGE;
  w.t.StepFrames(1);
  EXPECT_TRUE(w.hud->RIGHT_PUSH);
  EXPECT_FALSE(w.hud->IsSequenceRunning("IWaitForChangeRightPush"));
  w.t.StepFrames(5);
  EXPECT_TRUE(w.hud->RIGHT_PUSH) << "no second press needed";
  w.ui().Release(HudPanel::kRightShot);
  EXPECT_TRUE(w.hud->RIGHT_UP);
}

TEST_F(ShotButtons, PressedAndReleasedDuringAClimbFiresNothing) {
  BeginClimb();
  ASSERT_TRUE(w.ui().Press(HudPanel::kLeftShot));
  w.t.StepFrames(3);
  w.ui().Release(HudPanel::kLeftShot);
  EXPECT_FALSE(w.hud->IsSequenceRunning("IWaitForChangeLeftPush"));
  w.t.StepFrames(1);
  EXPECT_FALSE(w.hud->LEFT_UP) << "the release is cleared unfired while climbing";

  w.level->LevelState = State::ON_STAGE;
  w.t.StepFrames(3);
  EXPECT_FALSE(w.hud->LEFT_PUSH);
  EXPECT_FALSE(w.hud->LEFT_UP);
}

TEST_F(ShotButtons, HeldFromBeforeTheClimbDoesNotAimAfterItAndItsReleaseFiresOnce) {
  ASSERT_TRUE(w.ui().Press(HudPanel::kRightShot));
  w.t.StepFrames(2);
  BeginClimb();
  w.t.StepFrames(10);
  w.level->LevelState = State::ON_STAGE;
  w.t.StepFrames(3);
  EXPECT_FALSE(w.hud->RIGHT_PUSH);

  w.ui().Release(HudPanel::kRightShot);
  EXPECT_TRUE(w.hud->RIGHT_UP);
  EXPECT_FALSE(w.hud->RIGHT_PUSH);
}

TEST_F(ShotButtons, AWaitEndsWithTheRunWhoseLevelItWatched) {
  BeginClimb();
  w.ui().Press(HudPanel::kRightShot);
  ASSERT_TRUE(w.hud->IsSequenceRunning("IWaitForChangeRightPush"));
  w.game->GameOverDirect();  // the HUD's reset stops every HUD sequence
  EXPECT_FALSE(w.hud->IsSequenceRunning("IWaitForChangeRightPush"));
  EXPECT_FALSE(w.hud->RIGHT_PUSH);
}

TEST_F(ShotButtons, ResetsClearEveryFlag) {
  GameMenuControl& hud = *w.hud;
  auto anyFlag = [&hud] { return hud.RIGHT_PUSH || hud.RIGHT_UP || hud.LEFT_PUSH || hud.LEFT_UP; };
  hud.RIGHT_PUSH = hud.RIGHT_UP = hud.LEFT_PUSH = hud.LEFT_UP = true;
  hud.ResetForStageChange();
  EXPECT_FALSE(anyFlag()) << "stage change";
  hud.RIGHT_PUSH = hud.RIGHT_UP = hud.LEFT_PUSH = hud.LEFT_UP = true;
  hud.Reset();
  EXPECT_FALSE(anyFlag()) << "end of run";
}

TEST_F(ShotButtons, PauseButtonFreezesTimeAndShowsThePausePanel) {
  ASSERT_TRUE(w.ui().Click(HudPanel::kPause));
  EXPECT_EQ(Time::timeScale, 0.0f);
  EXPECT_EQ(GameStateManager::GAME_STATE, GameState::PAUSE);
  EXPECT_EQ(w.menus->VisibleMenu(), w.menus->Menu_Pause.get());
  EXPECT_FALSE(w.Shown(HudPanel::kRightShot)) << "the shot buttons go with the in-game panel";
}

}  // namespace
