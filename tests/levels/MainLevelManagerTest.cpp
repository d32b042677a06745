#include <gtest/gtest.h>

#include <cmath>

#include "TowerWorld.h"
#include "enemies/EnemyCreator.h"
#include "gameflow/GameStateManager.h"
#include "levels/ActController.h"
#include "levels/LevelController.h"
#include "levels/MainLevelManager.h"
#include "levels/StageController.h"
#include "menus/DeadListMenu.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "player/GameMenuControl.h"
#include "player/PlayerAnimatorControl.h"
#include "player/PlayerCreator.h"
#include "player/PlayerMain.h"
#include "services/InGameAudioControl.h"
#include "support/LogExpectations.h"

namespace {

using State = LevelController::eLevelState;

// Only the given level of the story acts (and the endless level, which is never hidden) is shown.
void ExpectOnlyShown(const TowerWorld& w, int globalIndex) {
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(w.Level(i)->gameObject()->activeSelf(), i == globalIndex) << "level " << i;
}

struct NumberingCase {
  int index;
  const char* hudText;
  int lastActNumb;
};

class LevelNumbering : public ::testing::TestWithParam<NumberingCase> {};

TEST_P(LevelNumbering, AnIndexNamesAnActAndALevelAndTheHudShowsItCountedFromOne) {
  const NumberingCase& c = GetParam();
  TowerWorld w;
  MainLevelManager::LastActNumb = 0;
  w.Start(c.index);
  EXPECT_EQ(w.active(), w.Level(c.index));
  EXPECT_EQ(MainLevelManager::LastLevelNumb, c.index);
  EXPECT_EQ(MainLevelManager::LastActNumb, c.lastActNumb);
  EXPECT_EQ(w.hud->txtFloor.get()->text, c.hudText);
  EXPECT_TRUE(w.active()->gameObject()->activeSelf());
  const bool endless = c.index >= 6;
  EXPECT_EQ(w.levels->ActiveActScript.get(),
            endless ? w.levels->InfiniteActController.get() : w.levels->Acts[0].get());
  if (!endless) ExpectOnlyShown(w, c.index);
  // The first floor is live: its light is on and its spawner runs.
  EXPECT_EQ(w.active()->ActiveStageNumb, 0);
  EXPECT_EQ(w.active()->ActiveStageScript.get(), w.Floor(0));
}

INSTANTIATE_TEST_SUITE_P(Cases, LevelNumbering,
                         ::testing::Values(NumberingCase{0, "LEVEL 1", 0}, NumberingCase{3, "LEVEL 4", 0},
                                           NumberingCase{5, "LEVEL 6", 0},
                                           // The endless level keeps the act of the last story level.
                                           NumberingCase{6, "", 0}, NumberingCase{9, "", 0}));

TEST(MainLevelManager, TheEndlessLevelIsTheOneAfterTheLastAuthoredLevel) {
  TowerWorld w;
  EXPECT_EQ(w.levels->NumberOfActs(), 1);
  PlayerPrefs::SetInt("LAST_LEVEL", 5);
  w.levels->IncreaseLastLevel();
  EXPECT_EQ(w.levels->GetLastLevel(), 6);
  EXPECT_TRUE(w.levels->isAllLevelsDone(false));
  EXPECT_EQ(w.levels->GetLastAct(), 1);  // one past the acts: callers bound it
  // The endless level never raises the stored progress.
  w.levels->IncreaseLastLevel();
  EXPECT_EQ(PlayerPrefs::GetInt("LAST_LEVEL", -1), 6);

  w.Start(5);
  EXPECT_TRUE(w.levels->isAllLevelsDone(true));
  w.Start(4);
  EXPECT_FALSE(w.levels->isAllLevelsDone(true));
}

struct BackdropCase {
  int stored;
  int shown;  // global index of the backdrop
  bool warned;
};

class Backdrop : public ::testing::TestWithParam<BackdropCase> {};

TEST_P(Backdrop, TheLevelOfTheStoredProgressStandsBehindTheMenus) {
  const BackdropCase& c = GetParam();
  const std::string warning =
      "MainLevelManager: stored LAST_LEVEL " + std::to_string(c.stored) + " is outside 0..6";
  if (c.warned) ExpectLogWarning(warning);
  TowerWorld w(TestTower(), 1, c.stored);
  EXPECT_TRUE(w.Level(c.shown)->gameObject()->activeSelf());
  if (c.shown < 6) ExpectOnlyShown(w, c.shown);
  // Shown for the first time: its first-active set-up has run.
  w.t.StepFrames(1);
  EXPECT_TRUE(w.Level(c.shown)->isInitialized);
  EXPECT_EQ(Log::Contains(warning), c.warned);
}

INSTANTIATE_TEST_SUITE_P(Cases, Backdrop,
                         ::testing::Values(BackdropCase{0, 0, false}, BackdropCase{4, 4, false},
                                           BackdropCase{6, 6, false},
                                           // A damaged store is read as the nearest end of the range.
                                           BackdropCase{99, 6, true}, BackdropCase{-3, 0, true}));

TEST(MainLevelManager, ResetHidesTheRunsLevelAndShowsTheBackdropAgain) {
  TowerWorld w(TestTower(), 1, 2);
  w.Start(4);
  ExpectOnlyShown(w, 4);
  w.levels->Reset();
  ExpectOnlyShown(w, 2);
  EXPECT_FALSE(w.levels->isLevelFinishing);
}

// The win walk-off: the player walks the way it faces at 3.25 units per second until it is 5.5 units from
// the centre, then the run ends as won.
class WalkOff : public ::testing::TestWithParam<int> {};

TEST_P(WalkOff, TheWonLevelWalksThePlayerOffBeforeGameOver) {
  const int index = GetParam();
  TowerWorld w;
  auto clip = std::make_shared<AudioClip>("DeadListFinish", 1, std::vector<float>(4410, 0.1f));
  InGameAudioControl* audio = InGameAudioControl::instance;
  audio->DeadListFinish = clip;
  audio->source[0] = w.t->CreateObject("Speaker")->AddComponent<AudioSource>();
  PlayerPrefs::SetInt("LAST_LEVEL", index);
  w.Start(index);
  PlayerMain* player = w.player();
  ASSERT_NE(player, nullptr);
  player->transform().localScale.x = -1;  // facing left

  w.active()->OnLevelFinished(true);
  EXPECT_EQ(w.active()->LevelState, State::ENDING);
  EXPECT_TRUE(Log::Contains("Level finished WIN"));
  EXPECT_TRUE(player->GetComponent<PlayerAnimatorControl>()->walking());
  // The first step moved it already, in the frame of the report.
  const int frames = w.t.StepSeconds(1.0f) + 1;
  EXPECT_NEAR(player->transform().position().x, -3.25f * frames / 60.0f, 1e-3f);
  EXPECT_EQ(GameStateManager::GAME_STATE, GameState::GAME);

  ASSERT_TRUE(w.t.StepUntil([] { return GameStateManager::GAME_STATE == GameState::MENU; }, 120));
  EXPECT_LE(player->transform().position().x, -5.5f);
  EXPECT_GT(player->transform().position().x, -5.5f - 3.25f / 60.0f - 1e-4f);
  EXPECT_EQ(w.levels->GetLastLevel(), index + 1);
  const bool listOver = index == 5;
  GameObject* deadList = w.t.Find("Menu_Deadlist");
  ASSERT_NE(deadList, nullptr);
  EXPECT_EQ(deadList->activeInHierarchy(), listOver) << "the dead list opens when the act is done";
  EXPECT_EQ(audio->source[0]->clip == clip, listOver);
}

INSTANTIATE_TEST_SUITE_P(Levels, WalkOff, ::testing::Values(2, 5));

TEST(MainLevelManager, ASecondWinIsIgnoredAndADefeatCancelsTheWalkOff) {
  TowerWorld w;
  w.Start(0);
  PlayerMain* player = w.player();
  w.levels->OnLevelFinished(true);
  w.t.StepFrames(10);
  const float x = player->transform().position().x;
  w.levels->OnLevelFinished(true);
  w.t.StepFrames(1);
  EXPECT_NEAR(player->transform().position().x - x, 3.25f / 60.0f, 1e-4f);  // one walk, not two

  w.levels->OnLevelFinished(false);
  EXPECT_TRUE(Log::Contains("Level finished DEFEAT"));
  EXPECT_EQ(GameStateManager::GAME_STATE, GameState::MENU);
  const float stopped = player->transform().position().x;
  w.t.StepFrames(30);
  EXPECT_EQ(player->transform().position().x, stopped);
  EXPECT_EQ(w.levels->GetLastLevel(), 0);  // lost: no progress
}

TEST(MainLevelManager, AWinWithoutAPlayerEndsTheRunAtOnce) {
  TowerWorld w;
  w.Start(1);
  Destroy(w.player()->gameObject());
  w.t.StepFrames(1);
  ASSERT_EQ(w.player(), nullptr);
  w.levels->OnLevelFinished(true);
  EXPECT_EQ(GameStateManager::GAME_STATE, GameState::MENU);
  EXPECT_EQ(w.levels->GetLastLevel(), 1);
}

}  // namespace
