#include "menus/TutorialMenu.h"

void TutorialMenu::Awake() {
  RegisterInstance();
}

void TutorialMenu::OnDestroy() {
  ClearInstance();
}

void TutorialMenu::StartTutorial() {
  ++startCount_;
}
