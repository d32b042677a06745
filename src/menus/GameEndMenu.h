#pragma once

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SingleInstance.h"
#include "player/DeathCause.h"

class Text;

// The end-of-run panel: the level just played, the run's score and the choice that follows. A lost
// level offers restart of the same level; a won level offers continue to the next one and names it
// ("LEVEL INF." after the last authored level, whose next level is the endless one).
//
// Above these it says what happened: a WIN or DEFEAT heading in its own colour with its icon, the gold
// the run earned (counted up from 0), the best score beside the run's, a "NEW BEST" mark, and on a
// defeat one tip chosen by what killed the player (the table is in docs/interface.md).
class GameEndMenu : public Component, public SingleInstance<GameEndMenu> {
 public:
  Ref<Text> txtLevel;
  // The run's score; its parent is a group switched off and on again on every activation.
  Ref<Text> txtEndScore;
  Ref<Text> txtNextLevel;
  Ref<GameObject> btnContunie;
  Ref<GameObject> btnRestart;

  Ref<Text> txtHeading;
  // The heading's colours, authored with the panel.
  Color WinColor = Color::white();
  Color DefeatColor = Color::white();
  Ref<GameObject> objWinIcon;
  Ref<GameObject> objDefeatIcon;
  Ref<Text> txtBest;
  Ref<GameObject> objNewBest;
  Ref<Text> txtGoldEarned;
  Ref<Text> txtTip;

  static constexpr const char* kWinHeading = "WIN";
  static constexpr const char* kDefeatHeading = "DEFEAT";
  // Seconds the earned gold takes to count up from 0, whatever the amount.
  static constexpr float kGoldCountSeconds = 0.8f;

  // The tip a defeat by this cause shows (empty for NONE).
  static const char* DefeatTip(eDeathCause cause);

  // Shows the end panel for the level just played; `isHighScore` is accepted and not used.
  void Activate(bool isWin, int endScore, bool isHighScore, int level);
  // What the run came to, right after Activate: the gold it earned, the best score now stored, whether
  // the run set it, and what killed the player (NONE on a win).
  void ShowRunResult(bool isWin, int goldEarned, int bestScore, bool isNewBest, eDeathCause cause);
  // The gold label's count is done (it shows the whole amount).
  bool GoldCounted() const { return shownGold_ >= goldEarned_; }

  // Each leaves the ended run (GameOverDirect) first, then: the same level again, the next level,
  // or the main panel. None of them plays a sound.
  void OnClick_Restart();
  void OnClick_Contunie();
  void OnClick_MainMenu();
  void OnClick_Leaderboard();

 protected:
  void Awake() override;
  void OnDestroy() override;
  void Update() override;

 private:
  void ShowGold(int gold);

  int goldEarned_ = 0;
  int shownGold_ = 0;
  float countSeconds_ = 0;  // of the count, so far
};
