/*
 * Turns the panel's button flags into facing, sweeping and firing once per frame. A held button
 * goes to RotateWeapon, and a release goes through UpCommon to ShotTheGun, which decides whether a
 * shot is possible.
 */
#include "player/PlayerMotionControl.h"

#include <cmath>

#include "gameflow/GameStateManager.h"
#include "levels/LevelController.h"
#include "levels/MainLevelManager.h"
#include "platform/core/Mathf.h"
#include "platform/core/Transform.h"
#include "player/GameMenuControl.h"
#include "player/PlayerMain.h"
#include "player/PlayerWeaponControl.h"

namespace {
constexpr std::string_view kSelf = "PlayerMotionControl";
}  // namespace

void PlayerMotionControl::Awake() {
  myMain = GetComponent<PlayerMain>();
  const Vector3 scale = transform().localScale;
  // The absolute x makes +1 mean the same facing however the object was authored: a scale of (-1,
  // 1, 1) is kept as (1, 1, 1).
  StartScale = {std::fabs(scale.x), scale.y, scale.z};
}

void PlayerMotionControl::Update() {
  if (GameStateManager::GAME_STATE != GameState::GAME) return;
  if (const PlayerMain* main = myMain.get(); main == nullptr || main->isDead) return;
  Control();
}

void PlayerMotionControl::Control() {
  GameMenuControl* hud = GameMenuControl::Require(kSelf);
  if (hud == nullptr) return;
  const LevelController* level = MainLevelManager::ActiveLevel();
  if (level == nullptr || level->LevelState != LevelController::eLevelState::ON_STAGE) {
    hud->RIGHT_PUSH = hud->RIGHT_UP = hud->LEFT_PUSH = hud->LEFT_UP = false;
    return;
  }
  PlayerMain* main = myMain.get();
  PlayerWeaponControl* weapon = main ? main->myWeaponControl.get() : nullptr;
  if (weapon == nullptr) return;
  if (hud->LEFT_PUSH) {
    weapon->RotateWeapon();
    // Turning is blocked by the same flag that blocks the sweep, so body and arm both keep their
    // aim through a burst.
    if (!weapon->isFiring) SetScaleXDirection(-1);
  }
  if (hud->LEFT_UP) {
    UpCommon();
    // Cleared even when ShotTheGun refuses, so a release during a reload is dropped rather than
    // fired later.
    hud->LEFT_UP = false;
  }
  if (hud->RIGHT_PUSH) {
    weapon->RotateWeapon();
    if (!weapon->isFiring) SetScaleXDirection(+1);
  }
  if (hud->RIGHT_UP) {
    UpCommon();
    hud->RIGHT_UP = false;
  }
}

void PlayerMotionControl::SetScaleXDirection(float direction) {
  transform().localScale = {Mathf::Sign(direction) * StartScale.x, StartScale.y, StartScale.z};
}

void PlayerMotionControl::UpCommon() {
  if (PlayerMain* main = myMain.get())
    if (PlayerWeaponControl* weapon = main->myWeaponControl.get()) weapon->ShotTheGun();
}
