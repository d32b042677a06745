#pragma once

#include "platform/core/Component.h"

// The in-game panel's controller. For now it keeps what its labels are to show and counts
// the floating score texts it was asked for.
class GameMenuControl : public Component {
 public:
  static inline GameMenuControl* instance = nullptr;

  // Score and gold labels: the number in plain decimal.
  void SetScoreText(int score);
  void SetGoldText(int gold);
  // A floating "+points" text for one hit.
  void CreateGotScore(int points);
  // The headshot bonus label shows `value` (2 or more).
  void SetHeadBonusVal(int value);
  // Shows or hides the headshot bonus label.
  void SetStateHeadshotBonus(bool state);
  // Clears the panel between runs. Virtual so that a test can watch the end-of-run reset.
  virtual void Reset();

  int shownScore() const { return shownScore_; }
  int shownGold() const { return shownGold_; }
  int shownHeadBonus() const { return shownHeadBonus_; }
  bool headBonusShown() const { return headBonusShown_; }
  int lastGotScore() const { return lastGotScore_; }
  // Every call that changes a label or makes a floating text, for tests that expect none.
  int labelCallCount() const { return labelCallCount_; }
  int gotScoreCount() const { return gotScoreCount_; }
  int resetCount() const { return resetCount_; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  int shownScore_ = 0;
  int shownGold_ = 0;
  int shownHeadBonus_ = 0;
  bool headBonusShown_ = false;
  int lastGotScore_ = 0;
  int labelCallCount_ = 0;
  int gotScoreCount_ = 0;
  int resetCount_ = 0;
};
