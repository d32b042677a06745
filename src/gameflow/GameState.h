#pragma once

#include <cstdint>

// The one global game state (GameStateManager::GAME_STATE). Per-frame play logic runs only in GAME.
enum class GameState : int32_t {
  MENU = 0,       // no run, or a run has ended and its end panel is shown
  PAUSE = 1,      // a run is paused; the time scale is 0
  GAME = 2,       // a run is in progress
  FINISHING = 3,  // the player is dying; the run will end as lost
};
