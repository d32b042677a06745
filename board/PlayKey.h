#pragma once

#include <string>

// What identifies the game a session record played, whoever submits it: the seed, the random source's
// state after seeding and the state digest (world, store, random) after the first second of frames. An
// edited copy (another clock in its header, a re-packed block, a no-op event added, blocks cut from its
// tail) keeps it, and a record that changes it no longer replays as the session it was copied from.
// Empty for a record that does not read or holds no frames: it ranks nothing and is refused or ignored.
class PlayKey {
 public:
  static std::string Of(const std::string& record);
};
