#include "gameflow/GameStateManager.h"

#include <algorithm>

#include "enemies/CommonVariables.h"
#include "enemies/EffectCreator.h"
#include "enemies/EnemyCreator.h"
#include "gameflow/PointController.h"
#include "gameflow/Statistics.h"
#include "levels/LevelController.h"
#include "levels/MainLevelManager.h"
#include "menus/DeadListMenu.h"
#include "menus/GameEndMenu.h"
#include "menus/MenuTransition.h"
#include "menus/TutorialMenu.h"
#include "platform/core/Log.h"
#include "platform/core/ProcessState.h"
#include "platform/record/SessionEvents.h"
#include "platform/storage/StoreBatch.h"
#include "player/AmmoCreator.h"
#include "player/CameraFollow.h"
#include "player/GameMenuControl.h"
#include "player/PlayerCreator.h"
#include "player/PlayerMain.h"
#include "services/InGameAudioControl.h"

namespace {
constexpr std::string_view kSelf = "GameStateManager";

void ShowGamePanel() {
  if (auto* menus = MenuTransition::Require(kSelf)) menus->Activate(menus->Menu_Game);
}
}  // namespace

void GameStateManager::Awake() {
  RegisterInstance();
  GAME_STATE = GameState::MENU;
}

void GameStateManager::OnDestroy() {
  ClearInstance();
}

void GameStateManager::StartGame(int level) {
  GAME_STATE = GameState::GAME;
  ShowGamePanel();
  if (auto* audio = InGameAudioControl::Require(kSelf)) audio->StartMusicGame();
  // The first call since installation clears the flag, so the tutorial runs on the first run only,
  // whether or not that run is finished.
  if (Statistics::isFirstPlay())
    if (auto* tutorial = TutorialMenu::Require(kSelf)) tutorial->StartTutorial();
  if (auto* levels = MainLevelManager::Require(kSelf)) levels->StartLevel(level);
}

void GameStateManager::GameOver(bool isWin, bool isListOver) {
  // A second end report for a run that has already ended (a dying player's sequence running out
  // after the win walk-off ended the run) would replace the win with a loss and record it twice.
  if (GAME_STATE == GameState::MENU) {
    Log::Warning("GameOver ignored: no run is running");
    return;
  }
  GAME_STATE = GameState::MENU;
  // The run's gold and high score, the level's advance and a finished act's owed reward are one commit.
  StoreBatch runEnd(StoreBatch::eKind::EARNING);
  // From here on play logic stops; the run's objects stay behind the end panel until Reset.
  auto* points = PointController::Require(kSelf);
  const int score = points ? points->Score : 0;
  // The run as the session record keeps it and the end panel tells it, read before GameEnd stores the
  // gold and resets the counters: the gold its coins brought is what GameEnd stores.
  const int goldEarned = points ? points->Gold - points->GetGold() : 0;
  const LevelController* level = MainLevelManager::ActiveLevel();
  SessionEvents::RunEnded(MainLevelManager::LastLevelNumb + 1, isWin, score, goldEarned,
                          level ? level->ActiveStageNumb : 0);
  const int bestBefore = points ? points->GetHighScore() : 0;
  const PlayerMain* player = PlayerCreator::ActivePlayerMain.get();
  const eDeathCause cause = player ? player->deathCause : eDeathCause::NONE;
  if (points) points->GameEnd(true);
  if (auto* end = GameEndMenu::Require(kSelf)) {
    end->Activate(isWin, score, false, MainLevelManager::LastLevelNumb);
    end->ShowRunResult(isWin, goldEarned, std::max(bestBefore, score), score > bestBefore, cause);
  }
  if (isListOver)
    if (auto* deadList = DeadListMenu::Require(kSelf)) deadList->ListFinished();
  if (isWin)
    if (auto* levels = MainLevelManager::Require(kSelf)) levels->IncreaseLastLevel();
  runEnd.Commit();
}

void GameStateManager::GameOverDirect() {
  GAME_STATE = GameState::MENU;
  ShowGamePanel();
  Reset();
}

const std::vector<GameStateManager::ResetStep>& GameStateManager::ResetSteps() {
  static const std::vector<ResetStep> steps = {
      {"MainLevelManager.Reset",
       [] {
         if (auto* m = MainLevelManager::Require(kSelf)) m->Reset();
       }},
      {"GameMenuControl.Reset",
       [] {
         if (auto* m = GameMenuControl::Require(kSelf)) m->Reset();
       }},
      {"AmmoCreator.Reset",
       [] {
         if (auto* m = AmmoCreator::Require(kSelf)) m->Reset();
       }},
      {"CameraFollow.Reset",
       [] {
         if (auto* m = CameraFollow::Require(kSelf)) m->Reset();
       }},
      {"PlayerCreator.Reset",
       [] {
         if (auto* m = PlayerCreator::Require(kSelf)) m->Reset();
       }},
      {"EnemyCreator.Reset",
       [] {
         if (auto* m = EnemyCreator::Require(kSelf)) m->Reset();
       }},
      {"PointController.Reset",
       [] {
         if (auto* m = PointController::Require(kSelf)) m->Reset();
       }},
      {"EffectCreator.Reset",
       [] {
         if (auto* m = EffectCreator::Require(kSelf)) m->Reset();
       }},
      {"DeadListMenu.Refresh",
       [] {
         if (auto* m = DeadListMenu::Require(kSelf)) m->Refresh();
       }},
      {"CommonVariables.Reset", [] { CommonVariables::Reset(); }},
  };
  return steps;
}

void GameStateManager::Reset() {
  for (const ResetStep& step : ResetSteps()) step.run();
}

namespace {
[[maybe_unused]] const bool kRegistered = ProcessState::Register(
    "GameStateManager::GAME_STATE", ProcessState::Lifetime::Run,
    [] { GameStateManager::GAME_STATE = GameState::MENU; },
    [] { return GameStateManager::GAME_STATE == GameState::MENU; });
}  // namespace
