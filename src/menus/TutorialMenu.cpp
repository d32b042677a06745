#include "menus/TutorialMenu.h"

void TutorialMenu::Awake() {
  instance = this;
}

void TutorialMenu::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void TutorialMenu::StartTutorial() {
  ++startCount_;
}
