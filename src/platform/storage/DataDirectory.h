#pragma once

#include <string>

// Where the player's data lives: --data-dir when given, else the desktop's per-user data folder
// ($XDG_DATA_HOME/floorshot/floorshot, usually ~/.local/share/floorshot/floorshot).
class DataDirectory {
 public:
  // The override when non-empty (created if missing), else SDL_GetPrefPath("floorshot", "floorshot"),
  // which needs no SDL_Init. Returned without a trailing '/'. "" on failure, with a Log::Error line.
  static std::string Resolve(const std::string& overrideDir);
};
