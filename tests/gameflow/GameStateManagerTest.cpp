#include <gtest/gtest.h>

#include "GameFlowScene.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/storage/PlayerPrefs.h"

namespace {

// The player pressed pause on the HUD, then home (or restart) on the pause panel.
void AbandonFromPause(GameFlowScene& g) {
  GameStateManager::GAME_STATE = GameState::PAUSE;
  Time::timeScale = 0;
  Time::timeScale = 1;
  g.game->GameOverDirect();
}

TEST(GameStateManager, IsInMenuWhenCreatedAndStartGameBeginsTheRun) {
  GameStateManager::GAME_STATE = GameState::FINISHING;  // left over from an earlier scene
  GameFlowScene g;
  EXPECT_EQ(GameStateManager::instance, g.game);
  EXPECT_EQ(GameStateManager::GAME_STATE, GameState::MENU);

  g.game->StartGame(4);
  EXPECT_EQ(GameStateManager::GAME_STATE, GameState::GAME);
  EXPECT_EQ(g.menus->lastActivated(), g.menus->Menu_Game.get());
  EXPECT_EQ(g.audio->musicGameCount(), 1);
  EXPECT_EQ(g.levels->startLevelCount(), 1);
  EXPECT_EQ(MainLevelManager::LastLevelNumb, 4);
  EXPECT_EQ(MainLevelManager::LastActNumb, 0);
}

TEST(GameStateManager, ResetRunsTheTenStepsInOrderWithCommonVariablesLast) {
  GameFlowScene g;
  g.game->StartGame(0);
  g.journal.calls.clear();
  const int tuningResetsBefore = CommonVariables::resetCount();

  g.game->GameOverDirect();

  EXPECT_EQ(g.journal.names(), (std::vector<std::string>{
                                   "MainLevelManager.Reset",
                                   "GameMenuControl.Reset",
                                   "AmmoCreator.Reset",
                                   "CameraFollow.Reset",
                                   "PlayerCreator.Reset",
                                   "EnemyCreator.Reset",
                                   "PointController.Reset",
                                   "EffectCreator.Reset",
                                   "DeadListMenu.Refresh",
                               }));
  for (const auto& call : g.journal.calls)
    EXPECT_EQ(call.commonVariablesResets, tuningResetsBefore) << call.name << " came after the enemy tuning";
  EXPECT_EQ(CommonVariables::resetCount(), tuningResetsBefore + 1);
  EXPECT_EQ(GameStateManager::GAME_STATE, GameState::MENU);
  EXPECT_EQ(g.menus->lastActivated(), g.menus->Menu_Game.get());
}

TEST(GameStateManager, RunAbandonedFromPauseRecordsNothingAndLosesItsCoins) {
  GameFlowScene g;
  PlayerPrefs::SetInt("PREF_GOLD", 10);
  PlayerPrefs::SetInt("PREF_HIGHSCORE", 5);
  PlayerPrefs::SetInt("LAST_LEVEL", 3);
  g.points->Reset();
  g.game->StartGame(3);
  g.points->AddGold(7);
  g.points->AddScore(100);

  AbandonFromPause(g);

  EXPECT_EQ(GameStateManager::GAME_STATE, GameState::MENU);
  EXPECT_EQ(g.points->Gold, 10);
  EXPECT_EQ(g.points->Score, 0);
  EXPECT_EQ(PlayerPrefs::GetInt("PREF_GOLD", -1), 10);
  EXPECT_EQ(PlayerPrefs::GetInt("PREF_HIGHSCORE", -1), 5);
  EXPECT_EQ(PlayerPrefs::GetInt("LAST_LEVEL", -1), 3);
  EXPECT_EQ(g.endMenu->activateCount(), 0);
  EXPECT_EQ(g.Shows(g.hud->txtGold), "10");
  EXPECT_EQ(g.Shows(g.mainMenu->txtScore), "SCORE:5");
}

TEST(GameStateManager, GameOverShowsTheEndPanelOverTheRunWithoutResettingIt) {
  GameFlowScene g;
  PlayerPrefs::SetInt("LAST_LEVEL", 2);
  g.game->StartGame(2);
  g.points->AddScore(40);
  g.points->AddGold(3);
  g.journal.calls.clear();
  const int tuningResets = CommonVariables::resetCount();

  g.game->GameOver(false, false);

  EXPECT_EQ(GameStateManager::GAME_STATE, GameState::MENU);
  ASSERT_EQ(g.endMenu->activateCount(), 1);
  EXPECT_FALSE(g.endMenu->lastShown().isWin);
  EXPECT_EQ(g.endMenu->lastShown().endScore, 40);  // taken before the counters were cleared
  EXPECT_FALSE(g.endMenu->lastShown().isHighScore);
  EXPECT_EQ(g.endMenu->lastShown().level, 2);
  EXPECT_EQ(PlayerPrefs::GetInt("PREF_GOLD", -1), 3);
  EXPECT_EQ(PlayerPrefs::GetInt("PREF_HIGHSCORE", -1), 40);
  // Only the score keeper's own counters are cleared; nothing of the run itself is reset.
  EXPECT_EQ(g.journal.names(), std::vector<std::string>{"PointController.Reset"});
  EXPECT_EQ(g.levels->resetCount(), 0);
  EXPECT_EQ(g.playerCreator->resetCount(), 0);
  EXPECT_EQ(g.enemies->resetCount(), 0);
  EXPECT_EQ(CommonVariables::resetCount(), tuningResets);
  EXPECT_EQ(g.menus->lastActivated(), g.menus->Menu_End.get());  // the end panel shows itself
}

struct RunEndCase {
  const char* name;
  int acts;
  int storedLastLevel;
  int playedLevel;
  bool isWin;
  int storedAfter;
};

class GameStateManagerRunEnd : public ::testing::TestWithParam<RunEndCase> {};

TEST_P(GameStateManagerRunEnd, StoredLastLevelAdvancesOnlyOnAWinAndNeverBeyondTheEndlessLevel) {
  const RunEndCase& c = GetParam();
  GameFlowScene g;
  g.levels->SetNumberOfActs(c.acts);
  PlayerPrefs::SetInt("LAST_LEVEL", c.storedLastLevel);
  g.game->StartGame(c.playedLevel);
  g.game->GameOver(c.isWin, false);
  // Advanced before the reset, so the play button already starts the new value.
  EXPECT_EQ(g.levels->GetLastLevel(), c.storedAfter);

  g.journal.calls.clear();
  g.game->GameOverDirect();
  // The dead list (and the enemy tuning after it) read the advanced value during the reset.
  ASSERT_EQ(g.journal.calls.size(), 9u);
  EXPECT_EQ(g.journal.calls.back().name, "DeadListMenu.Refresh");
  EXPECT_EQ(g.journal.calls.back().storedLastLevel, c.storedAfter);
}

INSTANTIATE_TEST_SUITE_P(Cases, GameStateManagerRunEnd,
                         ::testing::Values(RunEndCase{"WinFirstLevel", 6, 0, 0, true, 1},
                                           RunEndCase{"LoseFirstLevel", 6, 0, 0, false, 0},
                                           RunEndCase{"WinMidAct", 6, 4, 4, true, 5},
                                           RunEndCase{"LoseMidAct", 6, 4, 4, false, 4},
                                           RunEndCase{"WinLastAuthoredLevel", 6, 35, 35, true, 36},
                                           RunEndCase{"WinEndlessLevel", 6, 36, 36, true, 36},
                                           RunEndCase{"WinLastLevelOfOneAct", 1, 5, 5, true, 6},
                                           RunEndCase{"WinEndlessOfOneAct", 1, 6, 6, true, 6}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GameStateManager, ContinueAfterTheLastAuthoredLevelStartsTheEndlessLevel) {
  GameFlowScene g;
  PlayerPrefs::SetInt("LAST_LEVEL", 35);
  g.game->StartGame(g.levels->GetLastLevel());
  g.game->GameOver(true, true);
  EXPECT_EQ(g.deadList->listFinishedCount(), 1);

  // The end panel's continue button.
  g.game->GameOverDirect();
  g.game->StartGame(MainLevelManager::LastLevelNumb + 1);
  EXPECT_EQ(MainLevelManager::LastLevelNumb, 36);
  EXPECT_EQ(MainLevelManager::LastActNumb, 5);  // the endless level keeps the act of the last story level
  EXPECT_EQ(g.levels->GetLastLevel(), 36);      // the play button starts the endless level from now on
}

TEST(GameStateManager, DeadListOpensOnlyWhenTheWonLevelCompletedAnAct) {
  GameFlowScene g;
  g.game->StartGame(4);
  g.game->GameOver(true, false);
  EXPECT_EQ(g.deadList->listFinishedCount(), 0);
  g.game->GameOverDirect();
  g.game->StartGame(5);
  g.game->GameOver(true, true);
  EXPECT_EQ(g.deadList->listFinishedCount(), 1);
  EXPECT_TRUE(g.endMenu->lastShown().isWin);
  EXPECT_EQ(g.endMenu->lastShown().level, 5);
}

TEST(GameStateManager, ASecondEndOfTheSameRunIsIgnored) {
  // A player killed by a bullet during the win walk-off reports a loss 0.75 s later, after the
  // walk-off has already ended the run as won.
  GameFlowScene g;
  g.game->StartGame(0);
  g.points->AddScore(12);
  g.game->GameOver(true, false);
  g.game->GameOver(false, false);

  EXPECT_EQ(g.endMenu->activateCount(), 1);
  EXPECT_TRUE(g.endMenu->lastShown().isWin);
  EXPECT_EQ(g.endMenu->lastShown().endScore, 12);
  EXPECT_EQ(g.levels->GetLastLevel(), 1);
  EXPECT_TRUE(Log::Contains("GameOver ignored: no run is running"));
}

TEST(GameStateManager, AGameOverWhileDyingOrPausedStillEndsTheRun) {
  for (GameState state : {GameState::FINISHING, GameState::PAUSE}) {
    GameFlowScene g;
    g.game->StartGame(0);
    GameStateManager::GAME_STATE = state;
    g.game->GameOver(false, false);
    EXPECT_EQ(g.endMenu->activateCount(), 1) << static_cast<int>(state);
    EXPECT_EQ(GameStateManager::GAME_STATE, GameState::MENU);
  }
}

TEST(GameStateManager, TutorialRunsOnTheFirstStartGameAfterInstallationOnly) {
  std::shared_ptr<PreferencesStore> store;
  {
    GameFlowScene first;
    store = first.store;
    first.game->StartGame(0);
    EXPECT_EQ(first.tutorial->startCount(), 1);
    // The first run is abandoned: the flag is already cleared.
    AbandonFromPause(first);
    EXPECT_EQ(PlayerPrefs::GetInt("PREF_IS_FIRST_PLAY", -1), 0);
    first.game->StartGame(0);  // restart
    EXPECT_EQ(first.tutorial->startCount(), 1);
  }
  GameFlowScene relaunched(store);
  relaunched.game->StartGame(0);
  EXPECT_EQ(relaunched.tutorial->startCount(), 0);
}

TEST(GameStateManager, AMissingManagerIsNamedAndTheRestOfTheStepRuns) {
  GameFlowScene g(nullptr, {.withMenuTransition = false, .withMarkets = true});
  g.game->StartGame(1);
  EXPECT_TRUE(Log::Contains("GameStateManager: no MenuTransition in the scene"));
  EXPECT_EQ(GameStateManager::GAME_STATE, GameState::GAME);
  EXPECT_EQ(MainLevelManager::LastLevelNumb, 1);
  g.game->GameOverDirect();
  EXPECT_EQ(g.levels->resetCount(), 1);
}

}  // namespace
