#pragma once

#include "platform/core/Component.h"
#include "platform/core/SingleInstance.h"

// The feel of a good shot, on top of the rules: a short hit-stop on every kill, a camera shake on a kill
// (longer on a boss), and slow motion on the hit that kills a boss. Its time is its own multiplier
// (Time::feelScale), never the time scale, so every way out of a pause still sets the time scale back to
// 1 and a pause always wins. No rule reads it, and its shakes draw from the visual random stream: the
// same seed and input play the same game. The stored "reduced motion" setting turns off the shakes, the
// hit-stop and the slow motion (and the enemies' white flash, HitFlash): no time tricks at all.
//
// Timers run in real frame time while the game is not paused; the end of a run (Reset) puts the time
// back to normal at once.
class GameFeel : public Component, public SingleInstance<GameFeel> {
 public:
  // Tuned by eye; docs/enemies.md keeps the figures.
  static constexpr float kHitStopSeconds = 0.06f;  // real seconds of near-frozen time on a kill
  static constexpr float kHitStopScale = 0.05f;
  static constexpr float kKillShakeSeconds = 0.1f;
  static constexpr float kBossKillShakeSeconds = 0.3f;
  static constexpr float kSlowMotionSeconds = 0.6f;  // real seconds at kSlowMotionScale
  static constexpr float kSlowMotionScale = 0.5f;

  // An enemy died (any enemy; `boss` for a boss).
  void OnKill(bool boss);
  // The hit that kills a boss: slow motion, unless motion is reduced.
  void OnLastBossHit();
  // Back to normal time at once (the end of a run).
  void Reset();

  // The stored setting (SettingsMenu's switch).
  static bool ReducedMotion();
  // Shakes the camera for at least `seconds` (not while motion is reduced).
  static void Shake(float seconds);

  float hitStopLeft() const { return hitStopLeft_; }
  float slowMotionLeft() const { return slowMotionLeft_; }

 protected:
  void Awake() override;
  void OnDestroy() override;
  void Update() override;

 private:
  void Apply();

  float hitStopLeft_ = 0;
  float slowMotionLeft_ = 0;
};
