#pragma once

#include "platform/core/Component.h"

// The end-of-run panel. For now it keeps what it was last asked to show.
class GameEndMenu : public Component {
 public:
  static inline GameEndMenu* instance = nullptr;

  struct Shown {
    bool isWin = false;
    int endScore = 0;
    bool isHighScore = false;
    int level = 0;  // global level index of the level just played
  };

  // Shows the end panel for the level just played; `isHighScore` is accepted and not used.
  void Activate(bool isWin, int endScore, bool isHighScore, int level);

  const Shown& lastShown() const { return lastShown_; }
  int activateCount() const { return activateCount_; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  Shown lastShown_;
  int activateCount_ = 0;
};
