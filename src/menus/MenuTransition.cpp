#include "menus/MenuTransition.h"

void MenuTransition::Awake() {
  instance = this;
}

void MenuTransition::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void MenuTransition::Activate(GameObject* menu) {
  lastActivated_ = menu;
  ++activateCount_;
}
