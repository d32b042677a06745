#pragma once

// Short vibrations for what the player feels: in a browser page navigator.vibrate (phones), on the
// desktop a rumble of every open gamepad. Off while the player's setting is off. Where nothing can
// vibrate (headless, no gamepad, a browser without vibrate) a pulse does nothing but be counted, so
// tests and support can tell what the game asked for.
class Haptics {
 public:
  // Lengths of the game's pulses, milliseconds.
  static constexpr int kHeadshot = 25;
  static constexpr int kHitTaken = 70;
  static constexpr int kBossKilled = 220;

  static void SetEnabled(bool on);
  static bool enabled();
  // One vibration of that many milliseconds (ignored while off).
  static void Pulse(int milliseconds);
  // Pulses sent while on since the game started.
  static int pulses();
};
