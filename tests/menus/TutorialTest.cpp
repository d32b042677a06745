#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "enemies/BaseEnemy.h"
#include "enemies/EnemyCreator.h"
#include "gameflow/GameStateManager.h"
#include "levels/LevelController.h"
#include "levels/MainLevelManager.h"
#include "menus/TutorialMenu.h"
#include "platform/core/Time.h"
#include "player/GameMenuControl.h"
#include "player/PlayerCreator.h"
#include "player/PlayerMain.h"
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

// The living enemies of the run, in order of creation.
std::vector<BaseEnemy*> Living() {
  std::vector<BaseEnemy*> living;
  for (const Ref<GameObject>& object : EnemyCreator::instance->CreatedEnemies)
    if (GameObject* o = object.get())
      if (auto* enemy = o->GetComponent<BaseEnemy>(); enemy && !enemy->isDead) living.push_back(enemy);
  return living;
}

// Half the screen's width (world units): enemies come in from beyond it.
constexpr float kOnScreen = 3;

bool PlayerAlive() {
  const PlayerMain* player = PlayerCreator::ActivePlayerMain.get();
  return player && !player->isDead && GameStateManager::GAME_STATE == GameState::GAME;
}

TEST(Tutorial, TheFirstRunBringsNoEnemyBeforeTheRightHintIsAnsweredAndNoneFromTheLeftBeforeTheLeftOne) {
  GameDataDir dir("tutorial_gentle");
  LaunchedGame g(dir);
  PlayClock run(g);
  // A newcomer who does nothing: the hint waits, and so does the first floor.
  run.Until(10);
  EXPECT_TRUE(PlayerAlive());
  EXPECT_TRUE(On(g, kRight));
  EXPECT_TRUE(EnemyCreator::instance->CreatedEnemies.empty());

  // One hold and release: the first enemy comes at once, from the right.
  ASSERT_TRUE(g.ui().Press(HudPanel::kRightShot));
  run.Frames(20);
  EXPECT_TRUE(EnemyCreator::instance->CreatedEnemies.empty()) << "held, not yet let go";
  ASSERT_TRUE(g.ui().Release(HudPanel::kRightShot));
  ASSERT_TRUE(g.t.StepUntil([] { return !EnemyCreator::instance->CreatedEnemies.empty(); }, 30));

  // Every enemy of the first two floors enters on the right (each shot down once on screen).
  int killed = 0, onTheLeft = 0;
  ASSERT_TRUE(g.t.StepUntil(
      [&] {
        for (BaseEnemy* enemy : Living()) {
          const float x = enemy->transform().position().x;
          if (x < 0) ++onTheLeft;
          if (x < kOnScreen) {
            enemy->DieDirect();
            ++killed;
          }
        }
        return On(g, kLeft);
      },
      60 * 60));
  EXPECT_GT(killed, 2);
  EXPECT_EQ(onTheLeft, 0);
  EXPECT_TRUE(PlayerAlive());
  // The left hint answered on the new floor: the tutorial is over and the waves play as authored.
  ASSERT_TRUE(g.t.StepUntil(
      [] { return MainLevelManager::ActiveLevel()->LevelState == LevelController::eLevelState::ON_STAGE; }));
  ASSERT_TRUE(g.ui().Press(HudPanel::kLeftShot));
  run.Frames(2);
  EXPECT_FALSE(On(g, kLeft));
  EXPECT_FALSE(TutorialMenu::instance->KeepsLeftClear());
  EXPECT_FALSE(TutorialMenu::instance->HoldsEnemies());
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
  ClimbToTheThirdFloor(g);
  ASSERT_TRUE(g.t.StepUntil(
      [] { return MainLevelManager::ActiveLevel()->LevelState == LevelController::eLevelState::ON_STAGE; }));
  // The right button held while its hint shows (a climb lets go of every button), then the left one
  // before the tutorial looks at the floor number, 1.25 s after the right hold.
  g.ui().Press(HudPanel::kRightShot);
  run.Until(std::max(run.Now(), double(TutorialMenu::kFirstHintSeconds)) + 0.05);
  ASSERT_TRUE(On(g, kRight));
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

TEST(Tutorial, APlayerDyingBeforeTheFirstHintIsShownNoHint) {
  GameDataDir dir("tutorial_dying");
  LaunchedGame g(dir);
  PlayClock run(g);
  run.Until(1.9);
  PlayerMain* player = PlayerCreator::ActivePlayerMain.get();
  ASSERT_NE(player, nullptr);
  player->Die(1);  // what a killing hit calls
  for (int frame = 0; frame < 180; ++frame) {
    run.Frames(1);
    EXPECT_FALSE(On(g, kRight)) << "frame " << frame;
    EXPECT_FALSE(On(g, kLeft)) << "frame " << frame;
  }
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
