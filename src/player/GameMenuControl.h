#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SingleInstance.h"
#include "platform/core/Template.h"

class Animator;
class GameBossComes;
class Image;
class LevelController;
class LevelStatus;
class Text;

// The in-game panel's controller: the two shot buttons and the pause button, the floor, score and gold
// labels, the stage-progress pips ending in the boss pip, the boss banner and health bar, the floating
// score texts and the full-screen red/white flash.
//
// It does not act on input itself: the shot buttons only set four flags that the player's input step
// reads and consumes every frame. *_PUSH: the button is held and the hold counts for aiming; *_UP: a
// release waiting to fire. A press made while the level is not ON_STAGE (a climb, the level start or
// end) is remembered by a wait sequence, which sets *_PUSH again in the first frame the level is
// ON_STAGE, so a button held through a climb starts aiming on the new floor at once.
class GameMenuControl : public Component, public SingleInstance<GameMenuControl> {
 public:
  // Pip spacing of the stage-progress row, panel units.
  static constexpr float kStatusSpacing = 75;
  // A flash of the overlay blocks the next one for this long, seconds.
  static constexpr float kDeadEffectSeconds = 1;

  bool RIGHT_PUSH = false;
  bool RIGHT_UP = false;
  bool LEFT_PUSH = false;
  bool LEFT_UP = false;

  // Authored parts of the panel.
  Ref<GameObject> objTopFloor;  // floor label and pips; hidden while the boss is announced and fought
  Ref<Text> txtFloor;
  Ref<Text> txtScore;
  Ref<Text> txtGold;
  Ref<GameObject> objTopBossStatus;  // the boss health bar; shown once the boss has arrived
  Ref<Text> txtBossName;
  Ref<Text> txtHeadBonus;  // hidden by Reset; the bonus is not shown on screen
  Ref<Animator> animHeadBonus;
  Ref<Image> imgBossHealthBar;  // fill 0..1
  Ref<Animator> FrontEffector;  // triggers "Red" and "White"
  Ref<GameBossComes> BossComes;
  Ref<GameObject> StatusParent;             // pip x positions are local to it
  std::unique_ptr<Template> prfStatus;      // a stage pip carrying LevelStatus
  std::unique_ptr<Template> prfBossStatus;  // the boss pip carrying LevelStatus
  Ref<GameObject> GotScoreInsPos;           // where each floating score text starts (local position)
  std::unique_ptr<Template> prfGotScore;    // the floating score text carrying GotScore

  // The pips of the current level, left to right, the boss pip last.
  std::vector<Ref<LevelStatus>> ActivePages;
  bool isFilling = false;           // the boss bar drain runs
  float fillAmount = 0;             // the boss bar's target fill
  bool isDeadEffectEnabled = true;  // a flash may start

  // Shot and pause buttons (press and release events of the on-screen buttons).
  void OnDown_RightShot();
  void OnUp_RightShot();
  void OnDown_LeftShot();
  void OnUp_LeftShot();
  // Shows the pause panel, freezes time and pauses the run.
  void OnClick_Pause();

  // Score and gold labels: the number in plain decimal.
  void SetScoreText(int score);
  void SetGoldText(int gold);
  // A floating "+points" text for one score gain (after the headshot multiplier).
  void CreateGotScore(int points);
  // The headshot bonus value and state; they change nothing on screen.
  void SetHeadBonusVal(int value);
  void SetStateHeadshotBonus(bool state);
  // Floor label: "LEVEL " followed by the 1-based level number; empty on the endless level.
  void SetLevelText(int floor);
  void SetLevelInfinite();
  // Builds the pip row of a level: `count` pips centred on x = 0 of StatusParent, the last one the
  // boss pip; the first is lit.
  void CreateStageStatuses(int count);
  // Lights pips 0 to `count` inclusive.
  void SetStageStatus(int count);
  // Hides the floor area and sends the banner with the boss's name off from the boss pip.
  void StartBossComingUI(const std::string& name);
  // Shows the boss health bar, full (the banner, at the end of its flight).
  void ActivateBossStatuses();
  // The boss bar drains toward `fill` (0..1) at one whole bar per second; it never rises.
  void SetBossHealthStatus(float fill);
  // Overlay flashes, at least a second apart (a request inside that second is dropped).
  void PlayPlayerDeadEffect();
  void PlayBossDeadEffect();
  // Clears the shot-button flags when the player leaves a floor.
  void ResetForStageChange();
  // Clears the panel between runs.
  void Reset();

 protected:
  void Awake() override;
  void Start() override;
  // Ends the waits of held shot buttons whose level reached its floor during this frame.
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void ResetPanel();
  void EndWaitIfOnStage(const char* sequenceName, const Ref<LevelController>& level, bool& pushFlag);
  // Starts a wait for the active level to be ON_STAGE when it is not, for one button's flag.
  void WaitForStageIfNeeded(const char* sequenceName, bool& pushFlag);
  void PlayDeadEffect(const char* trigger);
  Sequence IWaitForChangePush(Ref<LevelController> level, bool& pushFlag);
  Sequence IBossHealthStatus();
  Sequence IDeadEffectSpam();

  // The level each shot button's wait watches (the level of the press).
  Ref<LevelController> rightWaitLevel_;
  Ref<LevelController> leftWaitLevel_;
};
