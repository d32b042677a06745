#pragma once

#include <cstdint>

#include "platform/record/StateDigest.h"

class PreferencesStore;
class Scene;

// Takes the digest of the running game (StateDigest): every object of the scene in tree order (name,
// active flag, local position, rotation and scale as float bits), the scene clock, the player's store
// (every key and the leaderboard rows, PlayerPrefs' store) and the random source's next draw (taken
// from a copy: the game's own draws are untouched). One digester follows one session: it reads the store
// again only when the store has changed since its last digest.
class StateDigester {
 public:
  StateDigest Take(const Scene* scene);

 private:
  const PreferencesStore* lastStore_ = nullptr;
  uint64_t lastChanges_ = 0;
  uint64_t lastHash_ = 0;
};
