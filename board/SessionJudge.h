#pragma once

#include <string>

#include "BoardStore.h"
#include "SessionVerifier.h"

// Decides whether a replayed session continues its player's verified chain: it must start from the store
// the previous verified session ended with (a fresh, empty store for a new player), its local clock must
// start after that session's end and must not be ahead of latestClock (UTC now plus the time-zone slack).
// Refusals carry a stable code and a reason for the player.
class SessionJudge {
 public:
  // Clocks are "YYYY-MM-DD HH:MM:SS" (their text order is their time order); chainClock is "" before the
  // first verified session.
  static BoardStore::Outcome Judge(const SessionVerifier::Result& replay, const std::string& chainStore,
                                   const std::string& chainClock, const std::string& latestClock);
  // True for text of the form "YYYY-MM-DD HH:MM:SS".
  static bool IsClock(const std::string& text);
};
