/*
 * Bends game time and shakes the camera in answer to kills. Events set one of two countdowns,
 * Update runs them down in real time, and Apply turns what is left into Time::feelScale. Each
 * change to a countdown is followed by Apply, so the scale follows at once.
 */
#include "enemies/GameFeel.h"

#include <algorithm>

#include "gameflow/GameState.h"
#include "gameflow/GameStateManager.h"
#include "platform/core/Time.h"
#include "platform/storage/PlayerPrefs.h"
#include "player/CameraFollow.h"
#include "player/CameraShake.h"
#include "services/SettingsMenu.h"

namespace {
constexpr std::string_view kSelf = "GameFeel";
}  // namespace

void GameFeel::Awake() {
  RegisterInstance();
}

void GameFeel::OnDestroy() {
  // The scale is global and outlives this object; left alone, it could keep the game slowed.
  Time::feelScale = 1;
  ClearInstance();
}

bool GameFeel::ReducedMotion() {
  return PlayerPrefs::GetInt(SettingsMenu::PREF_REDUCED_MOTION, 0) == 1;
}

void GameFeel::Shake(float seconds) {
  if (ReducedMotion()) return;
  // A longer shake already running is kept: 0.3 seconds left stays 0.3 when a kill asks for 0.1.
  if (CameraFollow* rig = CameraFollow::Require(kSelf))
    if (CameraShake* shaker = rig->myShaker.get())
      shaker->shakeDuration = std::max(shaker->shakeDuration, seconds);
}

void GameFeel::OnKill(bool boss) {
  // Set, not added, so kills in quick succession restart the stop instead of stacking it.
  if (!ReducedMotion()) hitStopLeft_ = kHitStopSeconds;
  Shake(boss ? kBossKillShakeSeconds : kKillShakeSeconds);
  Apply();
}

void GameFeel::OnLastBossHit() {
  if (ReducedMotion()) return;
  slowMotionLeft_ = kSlowMotionSeconds;
  Apply();
}

void GameFeel::Reset() {
  hitStopLeft_ = slowMotionLeft_ = 0;
  Apply();
}

void GameFeel::Update() {
  // Paused: no time passes for the feel either, so it goes on where it was after the pause.
  if (Time::timeScale <= 0) return;
  // Out of play (the end panel, the menus) time is normal.
  if (GameStateManager::GAME_STATE == GameState::MENU) hitStopLeft_ = slowMotionLeft_ = 0;
  // Counted in scaled time, a stop of 0.06 seconds at scale 0.05 would last 1.2.
  const float dt = Time::unscaledDeltaTime;
  // Slow motion waits while the hit-stop runs, so a boss kill that sets both gets 0.06 and then
  // the full 0.6 seconds.
  if (hitStopLeft_ > 0) {
    hitStopLeft_ = std::max(0.0f, hitStopLeft_ - dt);
  } else if (slowMotionLeft_ > 0) {
    slowMotionLeft_ = std::max(0.0f, slowMotionLeft_ - dt);
  }
  Apply();
}

void GameFeel::Apply() {
  Time::feelScale = hitStopLeft_ > 0 ? kHitStopScale : slowMotionLeft_ > 0 ? kSlowMotionScale : 1.0f;
}
