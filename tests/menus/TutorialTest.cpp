#include <gtest/gtest.h>

#include "levels/LevelController.h"
#include "levels/MainLevelManager.h"
#include "menus/TutorialMenu.h"
#include "platform/core/Time.h"
#include "player/GameMenuControl.h"
#include "scenes/HudPanel.h"
#include "scenes/MenuPanels.h"
#include "support/LaunchedGame.h"

namespace {

constexpr const char* kRight = "TutorialRight";
constexpr const char* kLeft = "TutorialLeft";

// Game seconds since the run started (paused time does not count), to the frame.
struct PlayClock {
  explicit PlayClock(LaunchedGame& game) : g(game), start(Time::time) {
    EXPECT_TRUE(g.ui().Click(MenuPanels::kPlay));
  }
  double Now() const { return Time::time - start; }
  void Until(double seconds) {
    while (Now() + 1e-4 < seconds) g.t.StepFrames(1);
  }
  // Frames, whatever the time scale.
  void Frames(int n) { g.t.StepFrames(n); }
  LaunchedGame& g;
  double start;
};

// A hint switched on (it is drawn only while the in-game panel is).
bool On(LaunchedGame& g, const char* hint) {
  GameObject* o = g.Find(hint);
  return o && o->activeSelf();
}

// The level climbs as when its floors are cleared, until the player stands on the third floor.
void ClimbToTheThirdFloor(LaunchedGame& g) {
  LevelController* level = MainLevelManager::ActiveLevel();
  ASSERT_NE(level, nullptr);
  while (level->ActiveStageNumb < TutorialMenu::kLeftHintStage) {
    const int from = level->ActiveStageNumb;
    ASSERT_TRUE(g.t.StepUntil([&] { return level->LevelState == LevelController::eLevelState::ON_STAGE; }));
    level->OnStageFinished();
    ASSERT_TRUE(g.t.StepUntil([&] { return level->ActiveStageNumb > from; }));
  }
}

TEST(Tutorial, TheFirstRunShowsTheRightHintTwoSecondsInAndALaterRunNeverStartsIt) {
  GameDataDir dir("tutorial_first");
  {
    LaunchedGame g(dir);
    EXPECT_FALSE(g.Shown(kRight));
    PlayClock run(g);
    run.Until(1.98);
    EXPECT_FALSE(On(g, kRight));
    run.Until(2.0);
    EXPECT_TRUE(On(g, kRight));
    EXPECT_FALSE(On(g, kLeft));
    // It stays, also once the button has been pressed and let go.
    g.ui().Press(HudPanel::kRightShot);
    run.Until(2.5);
    g.ui().Release(HudPanel::kRightShot);
    run.Until(3.0);
    EXPECT_TRUE(On(g, kRight));
  }
  LaunchedGame again(dir);
  PlayClock run(again);
  run.Until(4);
  EXPECT_FALSE(On(again, kRight));
}

TEST(Tutorial, OnTheThirdFloorTheLeftHintReplacesTheRightOneAndBothGoOnceTheLeftButtonIsHeld) {
  GameDataDir dir("tutorial_left");
  LaunchedGame g(dir);
  PlayClock run(g);
  // Held before the hint shows: the wait for it is over in the frame that shows it, and the left
  // hint is due 1.25 s later, once the player also stands on the third floor.
  g.ui().Press(HudPanel::kRightShot);
  run.Until(2.0);
  EXPECT_TRUE(On(g, kRight));
  run.Until(3.23);
  EXPECT_TRUE(On(g, kRight));
  ClimbToTheThirdFloor(g);
  run.Frames(1);  // the tutorial looks at the floor number in its own step of the frame
  EXPECT_FALSE(On(g, kRight));
  EXPECT_TRUE(On(g, kLeft));
  g.ui().Release(HudPanel::kRightShot);
  ASSERT_TRUE(g.t.StepUntil(
      [] { return MainLevelManager::ActiveLevel()->LevelState == LevelController::eLevelState::ON_STAGE; }));
  run.Frames(30);
  EXPECT_TRUE(On(g, kLeft));
  g.ui().Press(HudPanel::kLeftShot);
  run.Frames(1);
  EXPECT_FALSE(On(g, kLeft));
  EXPECT_FALSE(On(g, kRight));
}

TEST(Tutorial, ALeftButtonHeldWhenTheThirdFloorIsReachedEndsBothHintsInTheFrameTheLeftOneShows) {
  GameDataDir dir("tutorial_left_held");
  LaunchedGame g(dir);
  PlayClock run(g);
  g.ui().Press(HudPanel::kRightShot);
  ClimbToTheThirdFloor(g);
  ASSERT_TRUE(g.t.StepUntil(
      [] { return MainLevelManager::ActiveLevel()->LevelState == LevelController::eLevelState::ON_STAGE; }));
  g.ui().Release(HudPanel::kRightShot);
  ASSERT_TRUE(g.ui().Press(HudPanel::kLeftShot));
  // From here on the left hint never shows: the frame that would show it hides both.
  bool leftSeen = false, rightSeen = false;
  ASSERT_TRUE(g.t.StepUntil([&] {
    leftSeen = leftSeen || On(g, kLeft);
    rightSeen = rightSeen || On(g, kRight);
    return !On(g, kRight) && run.Now() > 2.5;
  }));
  EXPECT_TRUE(rightSeen);
  EXPECT_FALSE(leftSeen);
  EXPECT_FALSE(On(g, kLeft));
  EXPECT_TRUE(TutorialMenu::instance->IsSequenceRunning("ITutorial"));  // its last frame
  run.Frames(1);
  EXPECT_FALSE(TutorialMenu::instance->IsSequenceRunning("ITutorial"));
}

TEST(Tutorial, ARunThatEndsBeforeTheLeftHintHidesBothAndTheNextRunShowsNone) {
  GameDataDir dir("tutorial_leave");
  LaunchedGame g(dir);
  PlayClock run(g);
  run.Until(2.5);
  ASSERT_TRUE(On(g, kRight));
  ASSERT_TRUE(g.ui().Click(HudPanel::kPause));
  run.Frames(90);  // paused: the hint stays and the tutorial waits
  EXPECT_TRUE(On(g, kRight));
  ASSERT_TRUE(g.ui().Click(MenuPanels::kPauseRestart));  // leaves the run and starts the level again
  run.Frames(2);
  EXPECT_FALSE(On(g, kRight));
  EXPECT_FALSE(On(g, kLeft));
  EXPECT_FALSE(TutorialMenu::instance->IsSequenceRunning("ITutorial"));
  g.ui().Press(HudPanel::kRightShot);
  run.Frames(240);
  EXPECT_FALSE(On(g, kRight));
  EXPECT_FALSE(On(g, kLeft));
}

}  // namespace
