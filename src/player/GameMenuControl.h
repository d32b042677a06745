#pragma once

#include <string>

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
  // Floor label: "LEVEL " followed by the 1-based level number; empty on the endless level.
  void SetLevelText(int floor);
  void SetLevelInfinite();
  // The stage-progress pips of a level (the boss pip included) and how many of them are lit.
  void CreateStageStatuses(int count);
  // Lights pips 0 to `count` inclusive.
  void SetStageStatus(int count);
  // The boss arrival banner with the boss's name.
  void StartBossComingUI(const std::string& name);
  // The boss bar drains toward `fill` (0..1).
  void SetBossHealthStatus(float fill);
  // Clears the shot-button flags when the player leaves a floor.
  void ResetForStageChange();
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
  const std::string& levelText() const { return levelText_; }
  int stageStatusCount() const { return stageStatusCount_; }
  int litStageStatus() const { return litStageStatus_; }  // -1 when none is lit
  const std::string& bossComingName() const { return bossComingName_; }
  int bossComingCount() const { return bossComingCount_; }
  float bossHealth() const { return bossHealth_; }
  int stageChangeResetCount() const { return stageChangeResetCount_; }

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
  std::string levelText_;
  int stageStatusCount_ = 0;
  int litStageStatus_ = -1;
  std::string bossComingName_;
  int bossComingCount_ = 0;
  float bossHealth_ = 1;
  int stageChangeResetCount_ = 0;
};
