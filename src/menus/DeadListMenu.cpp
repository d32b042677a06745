#include "menus/DeadListMenu.h"

void DeadListMenu::Awake() {
  RegisterInstance();
}

void DeadListMenu::OnDestroy() {
  ClearInstance();
}

void DeadListMenu::ListFinished() {
  ++listFinishedCount_;
}

void DeadListMenu::Refresh() {
  ++refreshCount_;
}
