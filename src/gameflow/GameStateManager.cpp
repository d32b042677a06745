#include "gameflow/GameStateManager.h"

#include "enemies/CommonVariables.h"
#include "enemies/EffectCreator.h"
#include "enemies/EnemyCreator.h"
#include "gameflow/PointController.h"
#include "gameflow/RequireInstance.h"
#include "gameflow/Statistics.h"
#include "levels/MainLevelManager.h"
#include "menus/DeadListMenu.h"
#include "menus/GameEndMenu.h"
#include "menus/MenuTransition.h"
#include "menus/TutorialMenu.h"
#include "platform/core/Log.h"
#include "player/AmmoCreator.h"
#include "player/CameraFollow.h"
#include "player/GameMenuControl.h"
#include "player/PlayerCreator.h"
#include "services/InGameAudioControl.h"

namespace {
constexpr std::string_view kSelf = "GameStateManager";

template <typename T>
T* Need(std::string_view managerName) {
  return RequireInstance<T>(kSelf, managerName);
}

void ShowGamePanel() {
  if (auto* menus = Need<MenuTransition>("MenuTransition")) menus->Activate(menus->Menu_Game);
}
}  // namespace

void GameStateManager::Awake() {
  instance = this;
  GAME_STATE = GameState::MENU;
}

void GameStateManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void GameStateManager::StartGame(int level) {
  GAME_STATE = GameState::GAME;
  ShowGamePanel();
  if (auto* audio = Need<InGameAudioControl>("InGameAudioControl")) audio->StartMusicGame();
  // The first call since installation clears the flag, so the tutorial runs on the first run only,
  // whether or not that run is finished.
  if (Statistics::isFirstPlay())
    if (auto* tutorial = Need<TutorialMenu>("TutorialMenu")) tutorial->StartTutorial();
  if (auto* levels = Need<MainLevelManager>("MainLevelManager")) levels->StartLevel(level);
}

void GameStateManager::GameOver(bool isWin, bool isListOver) {
  // A second end report for a run that has already ended (a dying player's sequence running out
  // after the win walk-off ended the run) would replace the win with a loss and record it twice.
  if (GAME_STATE == GameState::MENU) {
    Log::Warning("GameOver ignored: no run is running");
    return;
  }
  GAME_STATE = GameState::MENU;
  // From here on play logic stops; the run's objects stay behind the end panel until Reset.
  auto* points = Need<PointController>("PointController");
  const int score = points ? points->Score : 0;
  if (points) points->GameEnd(true);
  if (auto* end = Need<GameEndMenu>("GameEndMenu"))
    end->Activate(isWin, score, false, MainLevelManager::LastLevelNumb);
  if (isListOver)
    if (auto* deadList = Need<DeadListMenu>("DeadListMenu")) deadList->ListFinished();
  if (isWin)
    if (auto* levels = Need<MainLevelManager>("MainLevelManager")) levels->IncreaseLastLevel();
}

void GameStateManager::GameOverDirect() {
  GAME_STATE = GameState::MENU;
  ShowGamePanel();
  Reset();
}

void GameStateManager::Reset() {
  // The order matters: the level is reset before the player is re-created, and the dead list and
  // the enemy tuning come last because they read the stored last level, which a won run has
  // already advanced (so after a win they belong to the next level).
  if (auto* m = Need<MainLevelManager>("MainLevelManager")) m->Reset();
  if (auto* m = Need<GameMenuControl>("GameMenuControl")) m->Reset();
  if (auto* m = Need<AmmoCreator>("AmmoCreator")) m->Reset();
  if (auto* m = Need<CameraFollow>("CameraFollow")) m->Reset();
  if (auto* m = Need<PlayerCreator>("PlayerCreator")) m->Reset();
  if (auto* m = Need<EnemyCreator>("EnemyCreator")) m->Reset();
  if (auto* m = Need<PointController>("PointController")) m->Reset();
  if (auto* m = Need<EffectCreator>("EffectCreator")) m->Reset();
  if (auto* m = Need<DeadListMenu>("DeadListMenu")) m->Refresh();
  CommonVariables::Reset();
}
