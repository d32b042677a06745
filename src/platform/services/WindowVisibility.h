#pragma once

// Whether the game can be seen: false while its window is minimised or hidden. The application sets it
// before every frame (a headless run counts as seen: it has no window to hide); what the player must
// watch, such as the rewarded video stand-in, waits while it is false.
class WindowVisibility {
 public:
  static bool shown() { return shown_; }
  static void Set(bool shown) { shown_ = shown; }

 private:
  static inline bool shown_ = true;
  static const bool kStateRegistered;  // with ProcessState
};
