#pragma once

#include <cstdint>
#include <vector>

#include "levels/EndlessGrowth.h"
#include "levels/StageSettings.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class ActController;
class BaseEnemy;
class Boss;
class StageController;
class Template;

// One level: a tower of floors (stages) stacked upward. It collects its floors from its children,
// assigns their waves, starts the first floor, climbs the player to the next floor when one is
// cleared, stacks new floors on top when the level needs more (the endless level after every cleared
// floor, a boss level each time the boss flees), and reports the end of the level.
//
// Floors are children of the level object, bottom to top, each `Height` above the one below.
class LevelController : public Component {
 public:
  enum class eLevelState : int32_t {
    STARTING = 0,        // the first-active set-up has not run
    ON_STAGE = 1,        // the player stands on the active floor and may aim and fire
    CHANGING_STAGE = 2,  // a climb is pending or running, or the boss is leaving its floor
    ENDING = 3,          // the level has ended, won or lost
  };

  bool isInfinite = false;
  // When on, floors above the lowest take their waves from myGeneralStageSettings, and every spawn
  // waits its FinishDelay.
  bool OverrideStageSettings = true;
  StageSettings myGeneralStageSettings;
  // The endless level's climb: how its stacked floors' waves grow and what a cleared floor scores.
  EndlessGrowth Growth;
  int ActiveStageNumb = 0;
  Ref<StageController> ActiveStageScript;
  Ref<ActController> myActController;
  // Every floor, bottom to top: the authored ones, then those stacked during the run. Floors that fell
  // far below the climb are put away (see PutAwayFarStages): a stacked one is released and its entry
  // reads empty; an authored one sleeps (hidden, its waves still readable) until the reset shows it.
  std::vector<Ref<StageController>> Stages;
  // Templates of the floors stacked during a run; owned by the template registry.
  std::vector<const Template*> prfStages;
  float LastStagePosY = 0;       // world y of the top floor
  float StartLastStagePosY = 0;  // world y of the top authored floor
  int StartStageCount = 0;
  // Index of the last authored floor whose first spawn is a boss (0 when none); also the number of
  // stage pips the HUD shows.
  int BossStageNumb = 0;
  bool isInitialized = false;
  eLevelState LevelState = eLevelState::STARTING;

  // Builds Stages and assigns waves; once, at start-up, from the act.
  void Initialize();
  // Back to the state before a run: stacked floors destroyed, the first floor active again.
  void Reset();
  // Starts the level for a run.
  virtual void ActivateLevel();
  // Stack one floor on top, with the wave of a random non-boss authored floor (whole, or its first
  // two spawns).
  StageController* CreateStage();
  StageController* CreateStageWithBoss();
  // The Boss of the first boss floor's first spawn; null when the level has none.
  const Boss* GetBossOfLevel() const;

  void OnAnEnemyHit(bool isHeadshot);
  // The active floor is cleared (from its spawner).
  void OnStageFinished();
  // The boss leaves its floor for the next one (from the boss).
  void OnStagePostponed(BaseEnemy* enemyToTransfer);
  void OnBossDamaged(BaseEnemy* enemyWillTransfer);
  void OnLevelFinished(bool isWin);
  // One second before the boss is created (from a boss floor's spawner).
  void OnBossWillArrive(const Boss* bossScript);

  // Every wall within reach of the active floor set to its palette colour at once.
  void SetColorsDirect();

  // Floors this many below the active one are out of sight for good during a run: the view follows the
  // player up and never comes down (about one floor below the player shows), and the walls' colours
  // reach two floors down.
  static constexpr int kFloorsKeptBelow = 3;
  // Floors below this index are put away.
  int awayBelow() const { return awayBelow_; }

 protected:
  // The first-active set-up.
  virtual void SetUp();
  void Start() override;

 private:
  // Makes the next floor the active one; returns the floor that was left.
  Ref<StageController> StepToNextStage();
  StageController* StackStage(bool withBoss);
  void FillStagesFromChildren();
  // Moves every wall within reach toward its colour by the fraction t (1: set it).
  void ApplyColors(float t, bool direct);
  Sequence IChangeStage(Ref<StageController> oldStage, Ref<BaseEnemy> enemyToTransfer);
  Sequence ISetColors();
  // Puts away the floors more than kFloorsKeptBelow below the active one.
  void PutAwayFarStages();
  void ShowSleepingStages();

  int awayBelow_ = 0;
};
