#pragma once

#include "platform/core/Component.h"

// The title screen's controller. For now it keeps the numbers its two labels are to show.
class MainMenuControl : public Component {
 public:
  static inline MainMenuControl* instance = nullptr;

  // High-score label: "SCORE:" followed by the number.
  void SetScoreText(int score);
  // Gold label: the number.
  void SetGoldText(int gold);

  int shownScore() const { return shownScore_; }
  int shownGold() const { return shownGold_; }
  int scoreTextCount() const { return scoreTextCount_; }
  int goldTextCount() const { return goldTextCount_; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  int shownScore_ = 0;
  int shownGold_ = 0;
  int scoreTextCount_ = 0;
  int goldTextCount_ = 0;
};
