#pragma once

// ALSA's own error lines ("ALSA lib confmisc.c:855:(parse_card) cannot find card '0'", nine of them on a
// machine without a sound card) go to stderr before the game can say anything; the game says it in one
// line of its own ("... sound is off", with SDL's reason). Silence() hands ALSA a handler that drops its
// lines, in the copy of the library SDL loads; nothing when ALSA is not installed (or in a browser).
class AlsaMessages {
 public:
  static void Silence();
};
