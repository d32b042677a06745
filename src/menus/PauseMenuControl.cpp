#include "menus/PauseMenuControl.h"

#include "gameflow/GameStateManager.h"
#include "menus/MenuTransition.h"
#include "platform/core/Time.h"
#include "player/GameMenuControl.h"

void PauseMenuControl::Awake() {
  instance = this;
}

void PauseMenuControl::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void PauseMenuControl::OnClick_Resume() {
  if (MenuTransition* menus = MenuTransition::instance) menus->Activate(menus->Menu_Game);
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
  Time::timeScale = 1;
  if (GameStateManager* game = GameStateManager::instance) game->GameOverDirect();
}

void PauseMenuControl::OnFocusLost() {
  if (GameStateManager::GAME_STATE != GameState::GAME) return;
  if (GameMenuControl* hud = GameMenuControl::instance) hud->OnClick_Pause();
}
