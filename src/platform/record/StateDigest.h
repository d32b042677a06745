#pragma once

#include <cstdint>
#include <string>

// The game state in three hashes, taken after the last frame of each record block (about every
// second): the world (every object's place and activity, the clock), the player's store, and the random
// source. A replay whose digest differs names the part that went another way.
struct StateDigest {
  uint64_t world = 0;
  uint64_t store = 0;
  uint64_t random = 0;
  bool operator==(const StateDigest&) const = default;
  // What differs from `recorded`, as a reason says it: "the world of the replay differs from the
  // record", "the world and the store of the replay differ from the record".
  std::string Differences(const StateDigest& recorded) const;
};
