#include "menus/GameEndMenu.h"

void GameEndMenu::Awake() {
  instance = this;
}

void GameEndMenu::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void GameEndMenu::Activate(bool isWin, int endScore, bool isHighScore, int level) {
  lastShown_ = {isWin, endScore, isHighScore, level};
  ++activateCount_;
}
