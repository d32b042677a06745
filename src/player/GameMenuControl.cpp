#include "player/GameMenuControl.h"

void GameMenuControl::Awake() {
  instance = this;
}

void GameMenuControl::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void GameMenuControl::SetScoreText(int score) {
  shownScore_ = score;
  ++labelCallCount_;
}

void GameMenuControl::SetGoldText(int gold) {
  shownGold_ = gold;
  ++labelCallCount_;
}

void GameMenuControl::CreateGotScore(int points) {
  lastGotScore_ = points;
  ++gotScoreCount_;
  ++labelCallCount_;
}

void GameMenuControl::SetHeadBonusVal(int value) {
  shownHeadBonus_ = value;
  headBonusShown_ = true;
  ++labelCallCount_;
}

void GameMenuControl::SetStateHeadshotBonus(bool state) {
  headBonusShown_ = state;
  ++labelCallCount_;
}

void GameMenuControl::Reset() {
  ++resetCount_;
}

void GameMenuControl::SetLevelText(int floor) {
  levelText_ = "LEVEL " + std::to_string(floor);
}

void GameMenuControl::SetLevelInfinite() {
  levelText_.clear();
}

void GameMenuControl::CreateStageStatuses(int count) {
  stageStatusCount_ = count;
  litStageStatus_ = -1;
}

void GameMenuControl::SetStageStatus(int count) {
  litStageStatus_ = count;
}

void GameMenuControl::StartBossComingUI(const std::string& name) {
  bossComingName_ = name;
  ++bossComingCount_;
}

void GameMenuControl::SetBossHealthStatus(float fill) {
  bossHealth_ = fill;
}

void GameMenuControl::ResetForStageChange() {
  ++stageChangeResetCount_;
}
