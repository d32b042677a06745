#pragma once

// The menu button click (NormalButtonClick at the clip's own volume); nothing when the scene has no
// sound player.
class MenuSounds {
 public:
  static void PlayClick();
};
