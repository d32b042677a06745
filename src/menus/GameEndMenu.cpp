/*
 * Fills the end panel for a won or lost level and carries out the button pressed on it. Activate
 * shows either continue or restart, never both. Those two buttons take their level from
 * MainLevelManager::LastLevelNumb, not from the number given to Activate. Level numbers count from
 * 0 and are raised by one only for the labels.
 */
#include "menus/GameEndMenu.h"

#include <string>

#include "gameflow/GameStateManager.h"
#include "levels/MainLevelManager.h"
#include "menus/MenuSounds.h"
#include "menus/MenuTransition.h"
#include "platform/ui/Text.h"
#include "services/LeaderboardsManager.h"

namespace {
constexpr std::string_view kSelf = "GameEndMenu";
void SetShown(const Ref<GameObject>& object, bool shown) {
  if (GameObject* o = object.get()) o->SetActive(shown);
}

// Null when the label is not set, in which case Activate skips the off and on switch.
GameObject* ParentOf(const Ref<Text>& label) {
  const Text* t = label.get();
  return t ? t->gameObject()->parent() : nullptr;
}

std::string LevelLabel(int shownNumber) {
  return "LEVEL:" + std::to_string(shownNumber);
}
}  // namespace

void GameEndMenu::Awake() {
  RegisterInstance();
}

void GameEndMenu::OnDestroy() {
  ClearInstance();
}

void GameEndMenu::Activate(bool isWin, int endScore, bool /*isHighScore*/, int level) {
  if (MenuTransition* menus = MenuTransition::Require(kSelf)) menus->Activate(menus->Menu_End);
  // Switching the score group off and on restarts whatever its appearance animates.
  GameObject* scoreGroup = ParentOf(txtEndScore);
  if (scoreGroup) scoreGroup->SetActive(false);
  // Level index 4 is shown as "LEVEL:5", and after a win the next one below as "LEVEL:6".
  if (Text* t = txtLevel.get()) t->text = LevelLabel(level + 1);
  if (scoreGroup) scoreGroup->SetActive(true);
  if (Text* t = txtEndScore.get()) t->text = std::to_string(endScore);

  if (!isWin) {
    SetShown(btnContunie, false);
    SetShown(btnRestart, true);
    // A loss ends here and leaves txtNextLevel with its old text.
    return;
  }
  SetShown(btnContunie, true);
  SetShown(btnRestart, false);
  const MainLevelManager* levels = MainLevelManager::Require(kSelf);
  // Without a level manager the label falls back to the plain next number.
  if (Text* t = txtNextLevel.get())
    t->text = levels && levels->isAllLevelsDone(true) ? "LEVEL INF." : LevelLabel(level + 2);
}

void GameEndMenu::OnClick_Restart() {
  GameStateManager* game = GameStateManager::Require(kSelf);
  if (!game) return;
  game->GameOverDirect();
  game->StartGame(MainLevelManager::LastLevelNumb);
}

void GameEndMenu::OnClick_Contunie() {
  GameStateManager* game = GameStateManager::Require(kSelf);
  if (!game) return;
  game->GameOverDirect();
  // The level after the one just played, even though a win has already advanced the stored one.
  game->StartGame(MainLevelManager::LastLevelNumb + 1);
}

void GameEndMenu::OnClick_MainMenu() {
  if (GameStateManager* game = GameStateManager::Require(kSelf)) game->GameOverDirect();
  // Opens the main panel even when there is no game manager, unlike restart and continue, which
  // then do nothing.
  if (MenuTransition* menus = MenuTransition::Require(kSelf)) menus->Activate(menus->Menu_Main);
}

void GameEndMenu::OnClick_Leaderboard() {
  // Leaves the ended run and the panel as they are; the click sounds whether or not the board
  // could be opened.
  if (LeaderboardsManager* leaderboards = LeaderboardsManager::Require("GameEndMenu"))
    leaderboards->ShowLeaderboards();
  MenuSounds::PlayClick();
}
