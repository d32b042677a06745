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
