#include "player/GameMenuControl.h"

#include "gameflow/GameStateManager.h"
#include "levels/LevelController.h"
#include "levels/MainLevelManager.h"
#include "menus/MenuTransition.h"
#include "platform/anim/Animator.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/ui/CanvasLayout.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/GameBossComes.h"
#include "player/LevelStatus.h"

namespace {
constexpr std::string_view kSelf = "GameMenuControl";
bool IsOnStage(const LevelController* level) {
  return level && level->LevelState == LevelController::eLevelState::ON_STAGE;
}

void SetShown(const Ref<GameObject>& object, bool shown) {
  if (GameObject* o = object.get()) o->SetActive(shown);
}

void SetLabel(const Ref<Text>& label, std::string text) {
  if (Text* t = label.get()) t->text = std::move(text);
}
}  // namespace

void GameMenuControl::Awake() {
  RegisterInstance();
}

void GameMenuControl::Start() {
  ResetPanel();
}

void GameMenuControl::OnDestroy() {
  ClearInstance();
}

// ---- Shot and pause buttons ----

void GameMenuControl::WaitForStageIfNeeded(const char* sequenceName, bool& pushFlag) {
  LevelController* level = MainLevelManager::ActiveLevel();
  (&pushFlag == &RIGHT_PUSH ? rightWaitLevel_ : leftWaitLevel_) = level;
  // Before the first level starts there is nothing to wait for.
  if (level && !IsOnStage(level)) StartSequence(sequenceName, IWaitForChangePush(level, pushFlag));
}

void GameMenuControl::LateUpdate() {
  // The level reaches its floor in a sequence of its own, which may run after the waits in the same
  // frame; looking again once every sequence has run lets the held button aim in the very next frame.
  EndWaitIfOnStage("IWaitForChangeRightPush", rightWaitLevel_, RIGHT_PUSH);
  EndWaitIfOnStage("IWaitForChangeLeftPush", leftWaitLevel_, LEFT_PUSH);
}

void GameMenuControl::EndWaitIfOnStage(const char* sequenceName, const Ref<LevelController>& level,
                                       bool& pushFlag) {
  if (!IsSequenceRunning(sequenceName) || !IsOnStage(level.get())) return;
  pushFlag = true;
  StopSequence(sequenceName);
}

Sequence GameMenuControl::IWaitForChangePush(Ref<LevelController> level, bool& pushFlag) {
  // The level of the press, not whichever is active later: a run that ends meanwhile ends the wait.
  for (;;) {
    co_await NextFrame();
    const LevelController* watched = level.get();
    if (!watched) co_return;
    if (IsOnStage(watched)) {
      pushFlag = true;
      co_return;
    }
  }
}

void GameMenuControl::OnDown_RightShot() {
  RIGHT_PUSH = true;
  WaitForStageIfNeeded("IWaitForChangeRightPush", RIGHT_PUSH);
}

void GameMenuControl::OnUp_RightShot() {
  StopSequence("IWaitForChangeRightPush");
  RIGHT_PUSH = false;
  RIGHT_UP = true;
}

void GameMenuControl::OnDown_LeftShot() {
  LEFT_PUSH = true;
  WaitForStageIfNeeded("IWaitForChangeLeftPush", LEFT_PUSH);
}

void GameMenuControl::OnUp_LeftShot() {
  StopSequence("IWaitForChangeLeftPush");
  LEFT_PUSH = false;
  LEFT_UP = true;
}

void GameMenuControl::OnClick_Pause() {
  // Only a run in play pauses. While the player is dying (FINISHING) a pause would be resumed into GAME,
  // giving play back to a dead player and leaving the dying state the run must end from.
  if (GameStateManager::GAME_STATE != GameState::GAME) return;
  if (MenuTransition* menus = MenuTransition::Require(kSelf)) menus->Activate(menus->Menu_Pause);
  Time::timeScale = 0;
  GameStateManager::GAME_STATE = GameState::PAUSE;
}

// ---- Labels ----

void GameMenuControl::SetScoreText(int score) {
  SetLabel(txtScore, std::to_string(score));
}

void GameMenuControl::SetGoldText(int gold) {
  SetLabel(txtGold, std::to_string(gold));
}

void GameMenuControl::CreateGotScore(int points) {
  MenuTransition* menus = MenuTransition::Require(kSelf);
  GameObject* panel = menus ? menus->Menu_Game.get() : nullptr;
  if (!prfGotScore || !panel) return;
  GameObject* text = Instantiate(*prfGotScore, panel);
  if (!text) return;
  // The marker's place as authored: the layout shifts the new text as it shifted the marker.
  if (GameObject* at = GotScoreInsPos.get())
    text->transform().localPosition = CanvasLayout::AuthoredLocalPosition(*at);
  text->SendMessage("SetText", points);
}

void GameMenuControl::SetHeadBonusVal(int /*value*/) {}

void GameMenuControl::SetStateHeadshotBonus(bool /*state*/) {}

void GameMenuControl::SetLevelText(int floor) {
  SetLabel(txtFloor, "LEVEL " + std::to_string(floor));
}

void GameMenuControl::SetLevelInfinite() {
  SetLabel(txtFloor, "");
}

// ---- Stage-progress pips ----

void GameMenuControl::CreateStageStatuses(int count) {
  GameObject* parent = StatusParent.get();
  if (!parent || !prfStatus || !prfBossStatus || count <= 0) return;
  // Centred on x = 0: an even row has no pip at the centre.
  const float startX =
      count % 2 == 0 ? 37.5f - float(count / 2) * kStatusSpacing : -float((count - 1) / 2) * kStatusSpacing;
  auto place = [&](const Template& templ, int k) -> LevelStatus* {
    GameObject* pip = Instantiate(templ, parent);
    if (!pip) return nullptr;
    Vector3& p = pip->transform().localPosition;
    p = {startX + kStatusSpacing * float(k), p.y, 0};
    LevelStatus* status = pip->GetComponent<LevelStatus>();
    ActivePages.emplace_back(status);
    return status;
  };
  for (int k = 0; k <= count - 2; ++k)
    if (LevelStatus* status = place(*prfStatus, k)) {
      if (k == 0)
        status->Activate();
      else
        status->Deactivate();
    }
  if (LevelStatus* boss = place(*prfBossStatus, count - 1)) boss->Deactivate();
}

void GameMenuControl::SetStageStatus(int count) {
  for (int k = 0; k <= count && k < int(ActivePages.size()); ++k)
    if (LevelStatus* status = ActivePages[size_t(k)].get()) status->Activate();
}

// ---- Boss banner and bar ----

void GameMenuControl::StartBossComingUI(const std::string& name) {
  SetShown(objTopFloor, false);
  if (GameBossComes* banner = BossComes.get()) {
    if (!ActivePages.empty())
      if (LevelStatus* bossPip = ActivePages.back().get())
        banner->transform().SetPosition(bossPip->transform().position());
    banner->Arrive();
    banner->gameObject()->SetActive(true);
  }
  SetLabel(txtBossName, name);
}

void GameMenuControl::ActivateBossStatuses() {
  SetShown(objTopBossStatus, true);
  if (Image* bar = imgBossHealthBar.get()) bar->SetFillAmount(1);
}

void GameMenuControl::SetBossHealthStatus(float fill) {
  fillAmount = fill;
  if (isFilling) return;
  isFilling = true;
  StartSequence("IBossHealthStatus", IBossHealthStatus());
  // A drain that could not start (the panel's object hidden) must not block every later one.
  if (!IsSequenceRunning("IBossHealthStatus")) isFilling = false;
}

Sequence GameMenuControl::IBossHealthStatus() {
  // One whole bar per second of frame time; the bar may stop up to one frame's step below the target.
  for (;;) {
    Image* bar = imgBossHealthBar.get();
    if (!bar || bar->fillAmount() <= fillAmount) break;
    bar->SetFillAmount(bar->fillAmount() - Time::deltaTime);
    co_await NextFrame();
  }
  isFilling = false;
}

// ---- Overlay flashes ----

void GameMenuControl::PlayPlayerDeadEffect() {
  PlayDeadEffect("Red");
}

void GameMenuControl::PlayBossDeadEffect() {
  PlayDeadEffect("White");
}

void GameMenuControl::PlayDeadEffect(const char* trigger) {
  if (!isDeadEffectEnabled) return;
  isDeadEffectEnabled = false;
  if (Animator* overlay = FrontEffector.get()) overlay->SetTrigger(trigger);
  StartSequence("IDeadEffectSpam", IDeadEffectSpam());
  if (!IsSequenceRunning("IDeadEffectSpam")) isDeadEffectEnabled = true;
}

Sequence GameMenuControl::IDeadEffectSpam() {
  co_await WaitForSeconds(kDeadEffectSeconds);
  isDeadEffectEnabled = true;
}

// ---- Resets ----

void GameMenuControl::ResetForStageChange() {
  RIGHT_PUSH = RIGHT_UP = LEFT_PUSH = LEFT_UP = false;
}

void GameMenuControl::Reset() {
  ResetPanel();
}

void GameMenuControl::ResetPanel() {
  StopAllSequences();
  for (const Ref<LevelStatus>& pip : ActivePages)
    if (LevelStatus* status = pip.get())
      if (Scene* scene = status->gameObject()->scene()) scene->Destroy(status->gameObject());
  ActivePages.clear();
  SetShown(objTopFloor, true);
  SetShown(objTopBossStatus, false);
  if (GameBossComes* banner = BossComes.get()) banner->gameObject()->SetActive(false);
  if (Text* bonus = txtHeadBonus.get()) bonus->gameObject()->SetActive(false);
  isFilling = false;
  isDeadEffectEnabled = true;
  if (Image* bar = imgBossHealthBar.get()) bar->SetFillAmount(0);
  fillAmount = 0;
  RIGHT_PUSH = RIGHT_UP = LEFT_PUSH = LEFT_UP = false;
}
