#pragma once

#include "platform/core/Component.h"

// The once-per-installation tutorial overlay. For now it counts how often it was started.
class TutorialMenu : public Component {
 public:
  static inline TutorialMenu* instance = nullptr;

  void StartTutorial();

  int startCount() const { return startCount_; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  int startCount_ = 0;
};
