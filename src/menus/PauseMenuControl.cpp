/*
 * Ends a pause by resuming or leaving the run, and starts one when the window loses focus. Resume
 * sets the panel, clock and state itself, while home and restart share LeaveRun, which hands the
 * ending to GameStateManager.
 */
#include "menus/PauseMenuControl.h"

#include "gameflow/GameStateManager.h"
#include "menus/MenuTransition.h"
#include "platform/core/Time.h"
#include "player/GameMenuControl.h"

namespace {
constexpr std::string_view kSelf = "PauseMenuControl";
}  // namespace

void PauseMenuControl::Awake() {
  RegisterInstance();
}

void PauseMenuControl::OnDestroy() {
  ClearInstance();
}

void PauseMenuControl::OnClick_Resume() {
  if (MenuTransition* menus = MenuTransition::Require(kSelf)) menus->Activate(menus->Menu_Game);
  Time::timeScale = 1;
  GameStateManager::GAME_STATE = GameState::GAME;
}

void PauseMenuControl::OnClick_Home() {
  LeaveRun();
}

void PauseMenuControl::OnClick_Restart() {
  LeaveRun();
}

void PauseMenuControl::LeaveRun() {
  // Set before the manager is looked up, so time runs again even if none is found.
  Time::timeScale = 1;
  if (GameStateManager* game = GameStateManager::Require(kSelf)) game->GameOverDirect();
}

void PauseMenuControl::OnFocusLost() {
  if (GameStateManager::GAME_STATE != GameState::GAME) return;
  if (GameMenuControl* hud = GameMenuControl::Require(kSelf)) hud->OnClick_Pause();
}
