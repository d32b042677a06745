#include "levels/MainLevelManager.h"

#include <cmath>

#include "gameflow/GameStateManager.h"
#include "levels/ActController.h"
#include "levels/LevelController.h"
#include "platform/core/Log.h"
#include "platform/core/Mathf.h"
#include "platform/core/ProcessState.h"
#include "platform/core/Time.h"
#include "platform/storage/PlayerPrefs.h"
#include "player/GameMenuControl.h"
#include "player/PlayerAnimatorControl.h"
#include "player/PlayerCreator.h"
#include "player/PlayerMain.h"
#include "services/InGameAudioControl.h"

namespace {
constexpr std::string_view kSelf = "MainLevelManager";
// The walk-off: speed in world units per second and the distance from the centre where it ends.
constexpr float kWalkOffSpeed = 3.25f;
constexpr float kWalkOffDistance = 5.5f;
}  // namespace

void MainLevelManager::Awake() {
  RegisterInstance();
  Initialize();
}

void MainLevelManager::Start() {
  ResetLevels();
}

void MainLevelManager::OnDestroy() {
  ClearInstance();
}

LevelController* MainLevelManager::ActiveLevel() {
  return instance ? instance->ActiveLevelScript.get() : nullptr;
}

int MainLevelManager::NumberOfActs() const {
  return Acts.empty() ? numberOfActsWithoutActs_ : int(Acts.size());
}

void MainLevelManager::Initialize() {
  for (const auto& act : Acts)
    if (act) act->Initialize();
  if (InfiniteActController) InfiniteActController->Initialize();
}

void MainLevelManager::Reset() {
  // A walk-off still running (the run left from the pause panel) belongs to the old run: left on, it
  // would walk the fresh player off and end the next run as won.
  StopAllSequences();
  ResetLevels();
}

void MainLevelManager::ResetLevels() {
  if (LevelController* level = ActiveLevelScript.get()) level->Reset();
  DeactivateAllLevels();
  isLevelFinishing = false;
}

LevelController* MainLevelManager::LevelAt(int index) const {
  const int a = NumberOfActs();
  if (index >= 0 && index < a * LevelsPerAct) {
    const size_t act = size_t(index / LevelsPerAct);
    const size_t level = size_t(index % LevelsPerAct);
    if (act < Acts.size() && Acts[act] && level < Acts[act]->myLevels.size())
      if (LevelController* found = Acts[act]->myLevels[level].get()) return found;
  } else if (index >= a * LevelsPerAct && InfiniteActController && !InfiniteActController->myLevels.empty()) {
    if (LevelController* found = InfiniteActController->myLevels[0].get()) return found;
  }
  Log::Error("MainLevelManager: no level object for level " + std::to_string(index));
  return nullptr;
}

void MainLevelManager::DeactivateAllLevels() {
  for (const auto& act : Acts)
    if (act) act->DeactivateAllLevels();
  // The backdrop behind the menus; the endless level is never hidden here.
  if (Acts.empty() && !InfiniteActController) return;
  if (LevelController* backdrop = LevelAt(GetLastLevel())) backdrop->gameObject()->SetActive(true);
}

int MainLevelManager::GetLastLevel() const {
  const int stored = PlayerPrefs::GetInt(LAST_LEVEL, 0);
  const int last = NumberOfActs() * LevelsPerAct;
  if (stored < 0 || stored > last) {
    Log::Warning("MainLevelManager: stored " + std::string(LAST_LEVEL) + " " + std::to_string(stored) +
                 " is outside 0.." + std::to_string(last));
    return stored < 0 ? 0 : last;
  }
  return stored;
}

int MainLevelManager::GetLastAct() const {
  return GetLastLevel() / LevelsPerAct;
}

bool MainLevelManager::isAllLevelsDone(bool lookToLast) const {
  const int last = NumberOfActs() * LevelsPerAct;
  return lookToLast ? last == LastLevelNumb + 1 : GetLastLevel() == last;
}

void MainLevelManager::IncreaseLastLevel() {
  const int last = GetLastLevel();
  if (last < NumberOfActs() * LevelsPerAct) PlayerPrefs::SetInt(LAST_LEVEL, last + 1);
}

void MainLevelManager::StartLevel(int index) {
  ++startLevelCount_;
  const int a = NumberOfActs();
  // Every story level but the one about to start is hidden; that one keeps its visibility.
  for (int act = 0; act < int(Acts.size()); ++act) {
    if (!Acts[size_t(act)]) continue;
    const auto& levels = Acts[size_t(act)]->myLevels;
    for (int j = 0; j < int(levels.size()); ++j)
      if (j != index - LevelsPerAct * act && levels[size_t(j)])
        levels[size_t(j)]->gameObject()->SetActive(false);
  }

  GameMenuControl* hud = GameMenuControl::Require(kSelf);
  int levelInAct = 0;
  if (index >= 0 && index < a * LevelsPerAct) {
    LastLevelNumb = index;
    LastActNumb = index / LevelsPerAct;
    ActiveActScript = size_t(LastActNumb) < Acts.size() ? Acts[size_t(LastActNumb)] : nullptr;
    levelInAct = index % LevelsPerAct;
    if (hud) hud->SetLevelText(index + 1);
  } else {
    LastLevelNumb = index;
    ActiveActScript = InfiniteActController;
    levelInAct = 0;
    if (hud) hud->SetLevelInfinite();
  }
  ActiveLevelScript = LevelAt(index);
  if (ActController* act = ActiveActScript.get()) act->ActivateLevel(levelInAct);
}

void MainLevelManager::OnLevelFinished(bool isWin) {
  if (isWin) {
    if (isLevelFinishing) return;
    isLevelFinishing = true;
    StartSequence("IFinishLevelWithWin", IFinishLevelWithWin());
    Log::Info("Level finished WIN");
    return;
  }
  // A defeat ends the run even while a won level is walking off.
  StopAllSequences();
  isLevelFinishing = true;
  if (GameStateManager* game = GameStateManager::Require(kSelf)) game->GameOver(false, false);
  Log::Info("Level finished DEFEAT");
}

Sequence MainLevelManager::IFinishLevelWithWin() {
  PlayerMain* player = PlayerCreator::ActivePlayerMain.get();
  if (player)
    if (auto* animator = player->GetComponent<PlayerAnimatorControl>()) animator->SetWalk(true);
  const float s = player ? Mathf::Sign(player->transform().localScale.x) : 1.0f;
  while ((player = PlayerCreator::ActivePlayerMain.get())) {
    Vector3 p = player->transform().position();
    if (std::fabs(p.x) >= kWalkOffDistance) break;
    p.x += s * kWalkOffSpeed * Time::deltaTime;
    player->transform().SetPosition(p);
    co_await NextFrame();
  }
  // A pause holds the end of the run: ended now, the end panel would come up over the pause panel with
  // the time still stopped.
  while (GameStateManager::GAME_STATE == GameState::PAUSE) co_await NextFrame();
  // The sixth level of an act completes its dead list.
  const bool isListOver = (LastLevelNumb + 1) % LevelsPerAct == 0;
  if (isListOver)
    if (InGameAudioControl* audio = InGameAudioControl::Require(kSelf))
      audio->PlayAudio(audio->DeadListFinish, 0);
  if (GameStateManager* game = GameStateManager::Require(kSelf)) game->GameOver(true, isListOver);
  co_await NextFrame();
}

namespace {
[[maybe_unused]] const bool kRegistered = ProcessState::Register(
    "MainLevelManager::LastLevelNumb and LastActNumb", ProcessState::Lifetime::Run,
    [] { MainLevelManager::LastLevelNumb = MainLevelManager::LastActNumb = 0; },
    [] { return MainLevelManager::LastLevelNumb == 0 && MainLevelManager::LastActNumb == 0; });
}  // namespace
