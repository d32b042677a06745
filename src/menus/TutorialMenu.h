#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SingleInstance.h"

// The once-per-installation tutorial overlay. For now it counts how often it was started.
class TutorialMenu : public Component, public SingleInstance<TutorialMenu> {
 public:
  // The hints for the right and the left shot button (hidden until the tutorial shows them).
  Ref<GameObject> objRight;
  Ref<GameObject> objLeft;

  void StartTutorial();

  int startCount() const { return startCount_; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  int startCount_ = 0;
};
