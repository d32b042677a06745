/*
 * Checks what the end panel shows once a run is over and where its buttons lead. The first half
 * calls StartGame and GameOver directly on a wired game scene, with a table of wins and losses
 * feeding two parameterised tests. The second half plays on an enemy floor until a boss or the
 * player dies, then reads the panel through one helper after the gold has counted up. The game
 * state, the last level and the manager instances are static, so a test builds its own world
 * before it touches them.
 */
#include <gtest/gtest.h>

#include <string>

#include "enemies/EnemyBossMissile.h"
#include "gameflow/GameStateManager.h"
#include "gameflow/PointController.h"
#include "levels/MainLevelManager.h"
#include "menus/GameEndMenu.h"
#include "menus/MenuTransition.h"
#include "player/PlayerCreator.h"
#include "player/PlayerMain.h"
#include "scenes/HudPanel.h"
#include "scenes/MenuPanels.h"
#include "support/EnemyFloor.h"
#include "support/GameSceneWorld.h"

namespace {

// The game scene as the game wires it (six acts: the endless level is 36), after its first frame.
struct Game : GameSceneWorld {
  Game() { t.StepFrames(1); }
  GameStateManager& game() { return *GameStateManager::instance; }
  MainLevelManager& levels() { return *MainLevelManager::instance; }
  MenuTransition& menus() { return *MenuTransition::instance; }
  std::string EndText(std::string_view label) const { return TextOf("Menu_End", label); }
};

// One row drives both parameterised tests. Levels count from 0 while the heading counts from 1, so
// level 4 reads "LEVEL:5".
struct EndCase {
  const char* name;
  int level;  // global index played
  bool isWin;
  std::string levelText;
  bool continueShown;
  // Both loss rows expect "LEVEL:2", whether level 4 or level 36 was played.
  std::string nextLevelText;  // continue's label (untouched on a loss)
  int startedByMainButton;    // the level Enter (continue or restart) starts
};

class EndPanel : public ::testing::TestWithParam<EndCase> {
 protected:
  // A run on c.level that ends with the case's result.
  void EndRun(const EndCase& c) {
    // The score has to be added between the start and the end of the run: the panel is later
    // expected to show exactly these 1520 points.
    w.game().StartGame(c.level);
    PointController::instance->AddScore(1520);
    w.game().GameOver(c.isWin, false);
  }
  Game w;
};

TEST_P(EndPanel, ShowsTheLevelTheScoreAndTheNextChoice) {
  const EndCase& c = GetParam();
  EndRun(c);
  EXPECT_EQ(w.menus().VisibleMenu(), w.menus().Menu_End.get());
  EXPECT_EQ(w.EndText("txtLevel"), c.levelText);
  EXPECT_EQ(w.EndText("txtEndScore"), "1520");
  EXPECT_TRUE(w.Shown("txtEndScore")) << "the score group is back on";
  EXPECT_EQ(w.Shown(MenuPanels::kContinue), c.continueShown);
  // Exactly one of the two buttons may show, so a panel with both or neither fails on one of these
  // two lines.
  EXPECT_EQ(w.Shown(MenuPanels::kRestart), !c.continueShown);
  EXPECT_EQ(w.EndText("txtNextLevel"), c.nextLevelText);
}

TEST_P(EndPanel, MainButtonStartsTheLevelItNames) {
  const EndCase& c = GetParam();
  EndRun(c);
  // The same key has to serve both outcomes: after a win on level 4 it starts 5, after a loss it
  // starts 4 again.
  w.Tap("Return");
  EXPECT_EQ(GameStateManager::GAME_STATE, GameState::GAME);
  EXPECT_EQ(MainLevelManager::LastLevelNumb, c.startedByMainButton);
  EXPECT_EQ(w.menus().VisibleMenu(), w.menus().Menu_Game.get());
  EXPECT_TRUE(w.levels().ActiveLevelScript) << "the run is under way";
}

// Level 35 is the edge: its win leads to 36, whose button reads "LEVEL INF.", yet a loss on 36 is
// still headed "LEVEL:37". The name field becomes part of the test's name, so it must be unique
// and hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, EndPanel,
    ::testing::Values(
        EndCase{"LossRestartsTheSameLevel", 4, false, "LEVEL:5", false, "LEVEL:2", 4},
        EndCase{"WinContinuesToTheNext", 4, true, "LEVEL:5", true, "LEVEL:6", 5},
        EndCase{"LastAuthoredLevelLeadsToTheEndlessOne", 35, true, "LEVEL:36", true, "LEVEL INF.", 36},
        EndCase{"EndlessLossRestartsTheEndlessLevel", 36, false, "LEVEL:37", false, "LEVEL:2", 36}),
    [](const ::testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });

TEST(EndPanelButtons, MainMenuLeavesTheRunForTheMainPanel) {
  Game w;
  w.game().StartGame(2);
  w.t.StepFrames(2);
  const Ref<PlayerMain> runner = PlayerCreator::ActivePlayerMain;
  // Without a living player here, the later check that it is gone would pass for nothing.
  ASSERT_TRUE(runner);
  w.game().GameOver(false, false);
  ASSERT_TRUE(w.Click(MenuPanels::kEndMainMenu));
  EXPECT_EQ(GameStateManager::GAME_STATE, GameState::MENU);
  EXPECT_EQ(w.menus().VisibleMenu(), w.menus().Menu_Main.get());
  // The extra frames give a wrongly started run the chance to show itself before the state is read
  // again.
  w.t.StepFrames(2);
  EXPECT_EQ(GameStateManager::GAME_STATE, GameState::MENU) << "no new run";
  EXPECT_FALSE(w.Shown(HudPanel::kPanel));
  EXPECT_FALSE(runner) << "the run was reset: its player is gone";
  EXPECT_TRUE(PlayerCreator::ActivePlayerMain) << "and a fresh one stands on the ground floor";
}

TEST(EndPanelButtons, EscapeIsTheMainMenuButton) {
  Game w;
  w.game().StartGame(2);
  // A win is used here, so Escape must go to the main panel even when a next level is on offer.
  w.game().GameOver(true, false);
  w.Tap("Escape");
  EXPECT_EQ(w.menus().VisibleMenu(), w.menus().Menu_Main.get());
}

TEST(EndPanelButtons, WinStoredBeforeContinueStillStartsTheLevelAfterThePlayedOne) {
  Game w;
  w.game().StartGame(4);
  w.game().GameOver(true, false);
  // Stored progress (1) and the level played (4) are kept apart on purpose: only counting on from
  // the played level gives the 5 expected below.
  ASSERT_EQ(w.levels().GetLastLevel(), 1) << "the stored progress advanced by one from 0";
  w.Click(MenuPanels::kContinue);
  EXPECT_EQ(MainLevelManager::LastLevelNumb, 5);
}

}  // namespace

namespace {

// What the end panel shows of the run, once its gold has counted up.
struct Shown {
  std::string heading, best, gold, tip;
  bool winIcon, defeatIcon, newBest, tipShown;
};
// Waits first for the panel and then for the gold count, since a text read earlier could hold a
// partial amount. It returns a value, so it can't use ASSERT: after a timeout the failure is
// recorded and the texts are read anyway.
Shown EndPanelOf(EnemyFloor& w) {
  EXPECT_TRUE(w.t.StepUntil([&] { return w.Shown("Menu_End"); }, 600)) << "no end panel";
  EXPECT_TRUE(w.t.StepUntil([] { return GameEndMenu::instance->GoldCounted(); }, 120));
  auto text = [&](const char* name) { return w.TextOf("Menu_End", name); };
  // The values are matched to the fields by position: heading, best, gold, tip, then the four
  // flags. Swapping two of the same type would still compile.
  return {text("txtHeading"), text("txtBest"),       text("txtGoldEarned"), text("txtTip"),
          w.Shown("WinIcon"), w.Shown("DefeatIcon"), w.Shown("NewBest"),    w.Shown("txtTip")};
}

TEST(EndPanelResult, AWonRunShowsTheWinHeadingItsIconTheGoldItsCoinsBroughtAndANewBest) {
  EnemyFloor w;
  auto* boss = w.SpawnAs<EnemyBossMissile>("BossA", -3.6f, 0.8f * 1.3f);
  ASSERT_NE(boss, nullptr);
  w.t.StepSeconds(1.5f);  // landed
  w.HitZone(*boss, HitData::eType::HEAD, 1000);
  ASSERT_TRUE(boss->isDead);
  const int score = w.points->Score;
  // The new best below depends on this, because a score of 0 doesn't count as one.
  ASSERT_GT(score, 0);
  // The count starts at 0 when the panel shows and ends on the whole amount.
  ASSERT_TRUE(w.t.StepUntil([&] { return w.Shown("Menu_End"); }, 600));
  // Must be read before EndPanelOf, which steps on until the count is finished.
  EXPECT_EQ(w.TextOf("Menu_End", "txtGoldEarned"), "+0");
  const Shown s = EndPanelOf(w);
  EXPECT_EQ(s.heading, "WIN");
  EXPECT_TRUE(s.winIcon);
  EXPECT_FALSE(s.defeatIcon);
  EXPECT_EQ(s.gold, "+15") << "five coin effects of three coins";
  EXPECT_EQ(s.best, "BEST " + std::to_string(score));
  EXPECT_TRUE(s.newBest);
  EXPECT_FALSE(s.tipShown);
}

TEST(EndPanelResult, ADefeatShowsItsHeadingIconAndTheTipOfWhatKilledThePlayer) {
  struct Case {
    const char* what;
    float from;  // x where the walkers come from: the player faces +x
    const char* tip;
  };
  // The two cases differ only in the side of the attack. The expected tips come from the menu's
  // own function, so rewording a tip doesn't break the test.
  for (const Case& c : {Case{"from the front", 2.5f, GameEndMenu::DefeatTip(eDeathCause::MELEE)},
                        Case{"from behind", -2.5f, GameEndMenu::DefeatTip(eDeathCause::UNSEEN_SIDE)}}) {
    SCOPED_TRACE(c.what);
    EnemyFloor w;
    // The helmet, the body armour, then the player: each walker that reaches it dies on the armour.
    for (int i = 0; i < 3 && !w.player->isDead; ++i) {
      BaseEnemy* walker = w.Spawn("EnemyWalker", c.from);
      ASSERT_NE(walker, nullptr);
      // The walker may be destroyed while the frames run. The Ref then reads false, and testing it
      // first keeps isDead from being read through a dead object.
      const Ref<BaseEnemy> ref(walker);
      ASSERT_TRUE(w.t.StepUntil([&] { return !ref || ref->isDead || w.player->isDead; }, 600));
    }
    ASSERT_TRUE(w.player->isDead);
    const Shown s = EndPanelOf(w);
    EXPECT_EQ(s.heading, "DEFEAT");
    EXPECT_FALSE(s.winIcon);
    EXPECT_TRUE(s.defeatIcon);
    EXPECT_EQ(s.gold, "+0");
    EXPECT_EQ(s.best, "BEST 0");
    EXPECT_FALSE(s.newBest) << "a score of 0 is no new best";
    EXPECT_TRUE(s.tipShown);
    EXPECT_EQ(s.tip, c.tip);
  }
}

}  // namespace
