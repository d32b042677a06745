#include "menus/MainMenuControl.h"

void MainMenuControl::Awake() {
  instance = this;
}

void MainMenuControl::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void MainMenuControl::SetScoreText(int score) {
  shownScore_ = score;
  ++scoreTextCount_;
}

void MainMenuControl::SetGoldText(int gold) {
  shownGold_ = gold;
  ++goldTextCount_;
}
