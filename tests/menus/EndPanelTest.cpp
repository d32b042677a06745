#include <gtest/gtest.h>

#include <string>

#include "UiWorld.h"

namespace {

struct EndCase {
  const char* name;
  int level;  // global index played
  bool isWin;
  std::string levelText;
  bool continueShown;
  std::string nextLevelText;  // continue's label (untouched on a loss)
  int startedByMainButton;    // the level Enter (continue or restart) starts
};

class EndPanel : public ::testing::TestWithParam<EndCase> {
 protected:
  // A run on c.level that ends with the case's result, with six acts (the endless level is 36).
  void EndRun(const EndCase& c) {
    w.StartRun(c.level);
    w.points->AddScore(1520);
    w.game->GameOver(c.isWin, false);
  }
  UiWorld w{6};
};

TEST_P(EndPanel, ShowsTheLevelTheScoreAndTheNextChoice) {
  const EndCase& c = GetParam();
  EndRun(c);
  EXPECT_EQ(w.menus->VisibleMenu(), w.menus->Menu_End.get());
  EXPECT_EQ(w.end->txtLevel->text, c.levelText);
  EXPECT_EQ(w.end->txtEndScore->text, "1520");
  EXPECT_TRUE(w.end->txtEndScore->gameObject()->activeInHierarchy()) << "the score group is back on";
  EXPECT_EQ(w.Shown(MenuPanels::kContinue), c.continueShown);
  EXPECT_EQ(w.Shown(MenuPanels::kRestart), !c.continueShown);
  EXPECT_EQ(w.end->txtNextLevel->text, c.nextLevelText);
}

TEST_P(EndPanel, MainButtonStartsTheLevelItNames) {
  const EndCase& c = GetParam();
  EndRun(c);
  w.Key("Return", true);
  EXPECT_EQ(GameStateManager::GAME_STATE, GameState::GAME);
  EXPECT_EQ(MainLevelManager::LastLevelNumb, c.startedByMainButton);
  EXPECT_EQ(w.menus->VisibleMenu(), w.menus->Menu_Game.get());
  EXPECT_EQ(w.levels->startLevelCount(), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EndPanel,
    ::testing::Values(
        EndCase{"LossRestartsTheSameLevel", 4, false, "LEVEL:5", false, "LEVEL:2", 4},
        EndCase{"WinContinuesToTheNext", 4, true, "LEVEL:5", true, "LEVEL:6", 5},
        EndCase{"LastAuthoredLevelLeadsToTheEndlessOne", 35, true, "LEVEL:36", true, "LEVEL INF.", 36},
        EndCase{"EndlessLossRestartsTheEndlessLevel", 36, false, "LEVEL:37", false, "LEVEL:2", 36}),
    [](const ::testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });

TEST(EndPanelButtons, MainMenuLeavesTheRunForTheMainPanel) {
  UiWorld w;
  w.StartRun(2);
  w.game->GameOver(false, false);
  ASSERT_TRUE(w.ui().Click(MenuPanels::kEndMainMenu));
  EXPECT_EQ(GameStateManager::GAME_STATE, GameState::MENU);
  EXPECT_EQ(w.menus->VisibleMenu(), w.menus->Menu_Main.get());
  EXPECT_EQ(w.levels->startLevelCount(), 1) << "no new run";
  EXPECT_EQ(w.camera->resetCount(), 1) << "the run was reset";
}

TEST(EndPanelButtons, EscapeIsTheMainMenuButton) {
  UiWorld w;
  w.StartRun(2);
  w.game->GameOver(true, false);
  w.Key("Escape", true);
  EXPECT_EQ(w.menus->VisibleMenu(), w.menus->Menu_Main.get());
}

TEST(EndPanelButtons, WinStoredBeforeContinueStillStartsTheLevelAfterThePlayedOne) {
  UiWorld w;
  w.StartRun(4);
  w.game->GameOver(true, false);
  ASSERT_EQ(w.levels->GetLastLevel(), 1) << "the stored progress advanced by one from 0";
  w.ui().Click(MenuPanels::kContinue);
  EXPECT_EQ(MainLevelManager::LastLevelNumb, 5);
}

}  // namespace
