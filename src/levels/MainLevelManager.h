#pragma once

#include <string_view>

#include "platform/core/Component.h"

// Maps global level indices to acts and levels, starts levels and keeps the stored progress
// ("LAST_LEVEL"). Global level index i: act i / 6, level i % 6 within it; index
// NumberOfActs() * 6 is the endless level, and the stored progress never goes above it.
// For now only the stored progress is real; starting, finishing and resetting levels are recorded.
class MainLevelManager : public Component {
 public:
  static constexpr std::string_view LAST_LEVEL = "LAST_LEVEL";
  static inline MainLevelManager* instance = nullptr;
  // Global index of the level last started (also for the endless level).
  static inline int LastLevelNumb = 0;
  // Act of the level last started; unchanged when the endless level starts.
  static inline int LastActNumb = 0;

  // Number of story acts (six levels each). Settable until the acts are part of the scene.
  int NumberOfActs() const { return numberOfActs_; }
  void SetNumberOfActs(int count) { numberOfActs_ = count; }

  // The stored last level, 0 on a fresh installation.
  int GetLastLevel() const;
  // Advances the stored last level by one, up to the endless level.
  void IncreaseLastLevel();
  void StartLevel(int index);
  void OnLevelFinished(bool isWin);
  // Resets the active level and shows the stored last level as the backdrop. Virtual so that a
  // test can watch the end-of-run reset.
  virtual void Reset();

  int startLevelCount() const { return startLevelCount_; }
  int levelFinishedCount() const { return levelFinishedCount_; }
  bool lastFinishedWasWin() const { return lastFinishedWasWin_; }
  int resetCount() const { return resetCount_; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  int numberOfActs_ = 6;
  int startLevelCount_ = 0;
  int levelFinishedCount_ = 0;
  bool lastFinishedWasWin_ = false;
  int resetCount_ = 0;
};
