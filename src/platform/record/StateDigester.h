#pragma once

#include "platform/record/StateDigest.h"

class Scene;

// Takes the digest of the running game (StateDigest): every object of the scene in tree order (name,
// active flag, local position, rotation and scale as float bits), the scene clock, the player's store
// (every key and the leaderboard rows, PlayerPrefs' store) and the random source's next draw (taken
// from a copy: the game's own draws are untouched).
class StateDigester {
 public:
  static StateDigest Take(const Scene* scene);
};
