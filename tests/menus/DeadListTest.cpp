/*
 * Plays the launched game up to the dead list and checks its gang, crossed-out bosses, reward and
 * buttons. The stored LAST_LEVEL drives it: divided by 6 it picks the gang, and the remainder is
 * the number of bosses crossed out. Opened from the menu, the list shows the gang now hunted;
 * after a won sixth level it shows the finished gang and holds the player until the reward is
 * taken. The later tests follow that reward through the end menu, a restart and the last gang.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "enemies/Boss.h"
#include "gameflow/PointController.h"
#include "levels/ActController.h"
#include "levels/LevelController.h"
#include "levels/MainLevelManager.h"
#include "menus/DeadListMenu.h"
#include "menus/DeadlistItem.h"
#include "menus/GangList.h"
#include "menus/MenuTransition.h"
#include "platform/core/Log.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"
#include "scenes/BossRoster.h"
#include "scenes/DeadListPanel.h"
#include "scenes/MenuPanels.h"
#include "support/LaunchedGame.h"

namespace {

// `lastLevel` is the index of the next level to win, so it equals the number of levels already
// won. The returned pointer lets a test end the game by scope and start another on the same
// directory.
std::unique_ptr<LaunchedGame> WithLastLevel(const GameDataDir& dir, int lastLevel) {
  return std::make_unique<LaunchedGame>(dir, [&] { PlayerPrefs::SetInt("LAST_LEVEL", lastLevel); });
}

// 'X' for a boss shown dead, 'o' for one alive, per tile of the gang shown; "-" when none is shown.
std::string Marks(const DeadListMenu& menu) {
  // A second active gang sets `shown` back to null, so two gangs on screen at once give "-"
  // instead of the marks of one of them.
  const GangList* shown = nullptr;
  for (const Ref<GangList>& gang : menu.Gangs)
    if (gang && gang->gameObject()->activeSelf()) shown = shown ? nullptr : gang.get();
  if (!shown) return "-";
  std::string marks;
  for (const Ref<DeadlistItem>& item : shown->Bosses) marks += item->objDead->activeSelf() ? 'X' : 'o';
  return marks;
}

TEST(DeadList, ShowsTheGangOfTheStoredLevelWithTheBossesOfItsWonLevelsCrossedOut) {
  struct Case {
    int lastLevel;
    std::string name;
    std::string marks;
  };
  // 17 is 2 * 6 + 5: the third gang with five bosses crossed out. 6 opens the second gang with
  // none crossed out, and 36 lies past the last of the six gangs.
  for (const Case& c :
       {Case{0, "Red Fangs", "oooooo"}, Case{6, "Blue Vipers", "oooooo"}, Case{8, "Blue Vipers", "XXoooo"},
        Case{17, "Green Jackals", "XXXXXo"}, Case{36, "ALL GANGS DEAD", "-"}}) {
    SCOPED_TRACE(c.lastLevel);
    GameDataDir dir("deadlist");
    auto g = WithLastLevel(dir, c.lastLevel);
    ASSERT_TRUE(g->ui().Click(MenuPanels::kDeadlist));
    EXPECT_EQ(MenuTransition::instance->VisibleMenu(), g->Find(DeadListPanel::kPanel));
    const DeadListMenu& menu = *DeadListMenu::instance;
    EXPECT_EQ(menu.txtName->text, c.name);
    EXPECT_EQ(Marks(menu), c.marks);
    EXPECT_EQ(Log::Contains("GANG LIST EKSIK"), c.lastLevel == 36);
    // Opening the list from the menu offers no reward button; that belongs to an act just
    // finished.
    EXPECT_FALSE(g->Shown(DeadListPanel::kGetReward));
    // With every gang dead there is no gang to hunt and no reward to show.
    EXPECT_EQ(menu.txtReward->gameObject()->activeInHierarchy(), c.lastLevel < 36);
    g->Tap("Escape");
    EXPECT_EQ(MenuTransition::instance->VisibleMenu(), MenuTransition::instance->Menu_Main.get());
  }
}

TEST(DeadList, EveryGangShowsItsOwnSixBossesWithTheNamesTheBannerAnnounces) {
  GameDataDir dir("deadlist_names");
  LaunchedGame g(dir);
  const DeadListMenu& menu = *DeadListMenu::instance;
  ASSERT_EQ(menu.Gangs.size(), size_t(BossRoster::kGangs));
  std::set<std::string> names, looks;
  for (int a = 0; a < BossRoster::kGangs; ++a)
    for (int k = 0; k < BossRoster::kPerGang; ++k) {
      SCOPED_TRACE(BossRoster::TemplateName(a, k));
      const DeadlistItem& item = *menu.Gangs[size_t(a)]->Bosses[size_t(k)];
      // Boss k of gang a is the one set on level k of act a, so roster, level and tile must all
      // agree.
      const Boss* boss = MainLevelManager::instance->Acts[size_t(a)]->myLevels[size_t(k)]->GetBossOfLevel();
      ASSERT_NE(boss, nullptr);
      EXPECT_EQ(boss->Name, BossRoster::At(a, k).name);
      EXPECT_EQ(item.txtName->text, boss->Name);
      EXPECT_EQ(item.imgHead->color, boss->HeadPart()->color);
      EXPECT_EQ(item.imgBody->color, boss->BodyPart()->color);
      // The picture: the body, the head and what the boss wears on it (a hood behind the head).
      std::string look = std::to_string(item.imgBody->color.r) + std::to_string(item.imgBody->color.g) +
                         std::to_string(item.imgBody->color.b) + std::to_string(item.imgHead->color.r);
      // Parts beside the head are joined with '|' and parts on it with '/', so the same part name
      // behind and on the head gives different strings.
      for (const auto& part : item.imgHead->gameObject()->parent()->children()) look += "|" + part->name;
      for (const auto& part : item.imgHead->gameObject()->children()) look += "/" + part->name;
      // insert() reports false for a value already in the set, which exposes a repeated name here
      // and a repeated look below.
      EXPECT_TRUE(names.insert(boss->Name).second) << "two bosses named " << boss->Name;
      EXPECT_TRUE(looks.insert(look).second) << boss->Name << " looks like another boss: " << look;
    }
  // Six gangs of six bosses, each with a look of its own.
  EXPECT_EQ(looks.size(), 36u);
}

TEST(DeadList, WinningAnActsSixthLevelShowsTheWholeGangDeadAndPaysItsRewardOnce) {
  GameDataDir dir("deadlist_finish");
  auto g = WithLastLevel(dir, 5);
  MainLevelManager* levels = MainLevelManager::instance;
  // Level 5 is the sixth of the first act and matches the stored progress, so winning it raises
  // LAST_LEVEL to 6.
  GameStateManager::instance->StartGame(5);
  g->t.StepFrames(2);
  const int gold = PointController::instance->GetGold();
  // The level reports its win: the walk-off, then the end of the run.
  levels->OnLevelFinished(true);
  // The walk-off covers 5.5 units at 3.25 per second, about 1.7 s or 102 frames, so 600 leaves
  // ample room.
  ASSERT_TRUE(g->t.StepUntil([] { return GameStateManager::GAME_STATE == GameState::MENU; }, 600));
  const DeadListMenu& menu = *DeadListMenu::instance;
  EXPECT_EQ(MenuTransition::instance->VisibleMenu(), g->Find(DeadListPanel::kPanel));
  // The stored level is already 6, which would normally pick the second gang; the finished list
  // shows the one just beaten.
  EXPECT_EQ(menu.txtName->text, "Red Fangs");
  EXPECT_EQ(Marks(menu), "XXXXXX");
  EXPECT_EQ(menu.txtReward->text, std::to_string(levels->Acts[0]->Reward));
  EXPECT_FALSE(g->Shown(DeadListPanel::kBack));
  EXPECT_TRUE(g->Shown(DeadListPanel::kGetReward));
  EXPECT_EQ(PlayerPrefs::GetInt("LAST_LEVEL", -1), 6);

  g->Tap("Escape");  // the only way on is the reward
  EXPECT_EQ(MenuTransition::instance->VisibleMenu(), MenuTransition::instance->Menu_End.get());
  EXPECT_EQ(PointController::instance->GetGold(), gold + levels->Acts[0]->Reward);
  // The button can no longer be clicked once the reward is paid, so the gold stays the same.
  EXPECT_FALSE(g->ui().Click(DeadListPanel::kGetReward));
  EXPECT_EQ(PointController::instance->GetGold(), gold + levels->Acts[0]->Reward);

  // Continue: the next act's first level, and the list now shows the next gang untouched.
  ASSERT_TRUE(g->ui().Click(MenuPanels::kContinue));
  EXPECT_EQ(MainLevelManager::LastLevelNumb, 6);
  EXPECT_EQ(menu.txtName->text, "Blue Vipers");
  EXPECT_EQ(Marks(menu), "oooooo");
  // The list is closed by now, so the button's own flag is read rather than its visibility on
  // screen.
  EXPECT_TRUE(menu.btnBack->activeSelf());
}

TEST(DeadList, AnActsRewardLeftUntakenWhenTheGameEndsIsOfferedAtTheNextStartAndPaidOnce) {
  // Kept outside the blocks because the values are compared with those of later games.
  GameDataDir dir("deadlist_owed");
  int gold = 0;
  int reward = 0;
  {
    auto g = WithLastLevel(dir, 5);
    GameStateManager::instance->StartGame(5);
    g->t.StepFrames(2);
    MainLevelManager::instance->OnLevelFinished(true);
    ASSERT_TRUE(g->t.StepUntil([] { return GameStateManager::GAME_STATE == GameState::MENU; }, 600));
    ASSERT_TRUE(g->Shown(DeadListPanel::kGetReward));
    // Read while the reward is still open, so it is the purse without it.
    gold = PointController::instance->GetGold();
    reward = MainLevelManager::instance->Acts[0]->Reward;
  }  // the game ends with the finished list up
  {
    // No stored values are set here: the debt has to come from what the previous game left in the
    // directory.
    auto g = std::make_unique<LaunchedGame>(dir);
    g->t.StepFrames(1);
    const DeadListMenu& menu = *DeadListMenu::instance;
    EXPECT_EQ(MenuTransition::instance->VisibleMenu(), g->Find(DeadListPanel::kPanel));
    EXPECT_EQ(menu.txtName->text, "Red Fangs") << "the owed gang, not the next one";
    EXPECT_EQ(Marks(menu), "XXXXXX");
    EXPECT_EQ(menu.txtReward->text, std::to_string(reward));
    EXPECT_FALSE(g->Shown(DeadListPanel::kBack));
    ASSERT_TRUE(g->ui().Click(DeadListPanel::kGetReward));
    EXPECT_EQ(PointController::instance->GetGold(), gold + reward);
    // Without a run just played, taking the reward leads to the main menu, not to the end menu as
    // after a win.
    EXPECT_EQ(MenuTransition::instance->VisibleMenu(), MenuTransition::instance->Menu_Main.get());
    EXPECT_EQ(menu.txtName->text, "Blue Vipers") << "the list goes on with the next gang";
  }
  // A third start shows that the payment also cleared the stored debt; otherwise the list would
  // open again.
  auto g = std::make_unique<LaunchedGame>(dir);
  g->t.StepFrames(2);
  EXPECT_EQ(MenuTransition::instance->VisibleMenu(), MenuTransition::instance->Menu_Main.get());
  EXPECT_EQ(PointController::instance->GetGold(), gold + reward) << "paid once";
}

TEST(DeadList, AfterTheLastGangsRewardTheListShowsAllGangsDeadWithNoRewardLeft) {
  GameDataDir dir("deadlist_last");
  // 35 is the sixth level of the sixth gang, so winning it brings the progress to 36, where no
  // gang is left.
  auto g = WithLastLevel(dir, 35);
  GameStateManager::instance->StartGame(35);
  g->t.StepFrames(2);
  MainLevelManager::instance->OnLevelFinished(true);
  ASSERT_TRUE(g->t.StepUntil([] { return GameStateManager::GAME_STATE == GameState::MENU; }, 600));
  // The reward comes first because the finished list has no other way on; the end menu then leads
  // to the main menu, where the list is opened afresh.
  ASSERT_TRUE(g->ui().Click(DeadListPanel::kGetReward));
  ASSERT_TRUE(g->ui().Click(MenuPanels::kEndMainMenu));
  ASSERT_TRUE(g->ui().Click(MenuPanels::kDeadlist));
  const DeadListMenu& menu = *DeadListMenu::instance;
  EXPECT_EQ(menu.txtName->text, "ALL GANGS DEAD");
  EXPECT_EQ(Marks(menu), "-");
  EXPECT_FALSE(menu.txtReward->gameObject()->activeInHierarchy());
}

}  // namespace
