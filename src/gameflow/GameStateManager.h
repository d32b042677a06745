#pragma once

#include <vector>

#include "gameflow/GameState.h"
#include "platform/core/Component.h"
#include "platform/core/SingleInstance.h"

// Holds the global game state and the three transitions that frame a run: starting a run on a
// level, ending it with a result, and leaving it without one. It also fixes the order in which
// every part that holds run state is reset between runs.
//
// A run lasts from StartGame until the player leaves the end panel (or abandons the run from the
// pause panel). GameOver leaves the run's objects where they are, behind the end panel; only
// GameOverDirect resets them.
class GameStateManager : public Component, public SingleInstance<GameStateManager> {
 public:
  // MENU from the manager's creation on.
  static inline GameState GAME_STATE = GameState::MENU;

  // Starts a run on the level with this global index (0-based over all acts).
  void StartGame(int level);
  // Ends the running run with a result: stores gold and a new high score, shows the end panel,
  // opens the dead list when an act's sixth level was won (`isListOver`) and, on a win, advances
  // the stored last level. Ignored when no run is running (state MENU): a run is ended once.
  void GameOver(bool isWin, bool isListOver);
  // Leaves the current run, or its end panel, recording nothing, and resets the run.
  void GameOverDirect();
  // One step of the end-of-run reset: the part it resets and how.
  struct ResetStep {
    const char* name;  // "MainLevelManager.Reset", ...
    void (*run)();
  };
  // The ten steps of Reset in their fixed order. The level is reset before the player is made anew; the
  // dead list and the enemy tuning come last, since they read the stored last level (which a won run has
  // already advanced, so after a win they belong to the next level).
  static const std::vector<ResetStep>& ResetSteps();
  // Resets every part that holds run state: ResetSteps, one after another.
  void Reset();

 protected:
  void Awake() override;
  void OnDestroy() override;
};
