#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "platform/record/RecordEvent.h"

// Where the game and the stand-in services tell the session record what happened inside a frame that a
// record keeps beside the input: the end of each run (the verifier reports and checks it) and the
// services' answers. The application sets the listener for the session it records or replays; without
// one (tests, tools) the calls do nothing.
class SessionEvents {
 public:
  using Listener = std::function<void(const RecordEvent&)>;
  static void SetListener(Listener listener);

  // A run ended: the level played (1-based as the player sees it), won or lost, its score, the gold
  // its coins brought, and the floors climbed.
  static void RunEnded(int64_t level, bool won, int64_t score, int64_t goldEarned, int64_t floorsClimbed);
  // A stand-in service answered ("ads", "games-service"), e.g. "load ok", "show Finished".
  static void ServiceAnswer(std::string_view service, std::string_view answer);
};
