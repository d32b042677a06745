#pragma once

// Whether the display may dim and sleep while the game runs. The game keeps it awake while running;
// the application lets it sleep again when it ends. Needs SDL's video subsystem: before it is initialised
// the wish is kept and applied by Apply().
class ScreenSleep {
 public:
  static void SetNeverSleep(bool neverSleep);
  static bool neverSleep();
  // Whether the system's screen saver is currently held off (false without a video subsystem).
  static bool screenSaverSuspended();
  // Re-applies the wish (after the video subsystem is initialised).
  static void Apply();
};
