/*
 * Runs the tutorial as two sequences side by side: ITutorial times and shows the hints, while
 * IWatchAnswers watches the hints and buttons and records the answers. The queries for enemies and
 * hints combine those answers with Running(). The sequences' waits also return when RunGoesOn
 * turns false, so the end of a run lets both fall through to their ends instead of cancelling
 * them.
 */
#include "menus/TutorialMenu.h"

#include "gameflow/GameState.h"
#include "gameflow/GameStateManager.h"
#include "levels/LevelController.h"
#include "levels/MainLevelManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "player/GameMenuControl.h"
#include "player/PlayerCreator.h"
#include "player/PlayerMain.h"

namespace {
constexpr std::string_view kSelf = "TutorialMenu";
void SetShown(const Ref<GameObject>& object, bool shown) {
  if (GameObject* o = object.get()) o->SetActive(shown);
}

bool RightHeld() {
  const GameMenuControl* hud = GameMenuControl::Require(kSelf);
  return hud && hud->RIGHT_PUSH;
}

bool LeftHeld() {
  const GameMenuControl* hud = GameMenuControl::Require(kSelf);
  return hud && hud->LEFT_PUSH;
}

bool OnThirdFloor() {
  const LevelController* level = MainLevelManager::ActiveLevel();
  return level && level->ActiveStageNumb >= TutorialMenu::kLeftHintStage;
}
}  // namespace

void TutorialMenu::Awake() {
  RegisterInstance();
  HideHints();
}

void TutorialMenu::OnDestroy() {
  ClearInstance();
}

void TutorialMenu::HideHints() {
  SetShown(objRight, false);
  SetShown(objLeft, false);
}

void TutorialMenu::StartTutorial() {
  // The run's own level start follows this call (GameStateManager::StartGame); any later one is
  // another run.
  const MainLevelManager* levels = MainLevelManager::Require(kSelf);
  levelStartsBefore_ = levels ? levels->startLevelCount() : 0;
  rightAnswered_ = false;
  leftAnswered_ = false;
  // Ends the sequences of an earlier tutorial, so that only the new pair sets the hints and
  // answers.
  StopAllSequences();
  StartSequence("ITutorial", ITutorial());
  StartSequence("IWatchAnswers", IWatchAnswers());
}

bool TutorialMenu::Running() const {
  // The sequence notices a finished run only when it next resumes; RunGoesOn makes the result
  // change at once.
  return IsSequenceRunning("ITutorial") && RunGoesOn();
}

bool TutorialMenu::HoldsEnemies() const {
  return Running() && !rightAnswered_;
}

bool TutorialMenu::KeepsLeftClear() const {
  return Running() && !leftAnswered_;
}

int TutorialMenu::AwaitedSide() const {
  if (!Running()) return 0;
  const GameObject* right = objRight.get();
  const GameObject* left = objLeft.get();
  // The right hint stays up until the third floor, so once answered it must not count as awaited.
  if (!rightAnswered_ && right && right->activeSelf()) return 1;
  if (!leftAnswered_ && left && left->activeSelf()) return -1;
  return 0;
}

Sequence TutorialMenu::IWatchAnswers() {
  const auto shown = [](const Ref<GameObject>& hint) {
    const GameObject* o = hint.get();
    return o && o->activeSelf();
  };
  const auto anyHeld = [] { return RightHeld() || LeftHeld(); };
  while (RunGoesOn() && !shown(objRight)) co_await NextFrame();
  // Either button counts here, whereas ITutorial waits for the right one, so enemies can start
  // coming while the right hint is still up.
  co_await IWaitUntilInRun(anyHeld);
  co_await IWaitUntilInRun([&] { return !anyHeld(); });
  // The waits also return when the run ends, which is no answer.
  rightAnswered_ = RunGoesOn();
  while (RunGoesOn() && !shown(objLeft) && IsSequenceRunning("ITutorial")) co_await NextFrame();
  // The left hint may never show: a left button already held on the third floor ends the tutorial
  // in the frame that would show it, and that hold is the answer.
  co_await IWaitUntilInRun(LeftHeld);
  leftAnswered_ = RunGoesOn();
}

bool TutorialMenu::RunGoesOn() const {
  if (GameStateManager::GAME_STATE == GameState::MENU) return false;
  // A player dying (or gone) is a run no longer in play: no hint over it.
  const PlayerMain* player = PlayerCreator::ActivePlayerMain.get();
  if (!player || player->isDead) return false;
  const MainLevelManager* levels = MainLevelManager::Require(kSelf);
  // With 4 starts counted before, the run's own start makes 5 and the tutorial goes on; a sixth
  // ends it.
  return !levels || levels->startLevelCount() <= levelStartsBefore_ + 1;
}

Sequence TutorialMenu::IWaitInRun(float seconds) {
  const double end = Time::time + seconds;
  while (RunGoesOn() && !Time::IsDue(end)) co_await NextFrame();
}

Sequence TutorialMenu::IWaitUntilInRun(std::function<bool()> ready) {
  while (RunGoesOn() && !ready()) co_await NextFrame();
}

Sequence TutorialMenu::ITutorial() {
  co_await IWaitInRun(kFirstHintSeconds);
  if (RunGoesOn()) {
    SetShown(objRight, true);
    co_await IWaitUntilInRun(RightHeld);
  }
  if (RunGoesOn()) co_await IWaitInRun(kAfterRightSeconds);
  if (RunGoesOn()) co_await IWaitUntilInRun(OnThirdFloor);
  if (RunGoesOn()) {
    SetShown(objRight, false);
    SetShown(objLeft, true);
    co_await IWaitUntilInRun(LeftHeld);
  }
  HideHints();
  // ITutorial still counts as running until the next frame, so in a run that goes on Running()
  // does not turn false in the frame that hides the hints.
  co_await NextFrame();
}
