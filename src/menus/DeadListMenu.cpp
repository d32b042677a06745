#include "menus/DeadListMenu.h"

void DeadListMenu::Awake() {
  instance = this;
}

void DeadListMenu::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void DeadListMenu::ListFinished() {
  ++listFinishedCount_;
}

void DeadListMenu::Refresh() {
  ++refreshCount_;
}
