/*
 * Carries the player's gun on a pivot and takes it through aim, shot and rest. A held button
 * sweeps the pivot through RotateWeapon, a release fires through ShotTheGun, and Update eases the
 * pivot back when no button is held. A shot sets isFiring and clears isReloaded; two separate
 * timed sequences restore them, and a new sweep or shot needs both. The sight is switched on by
 * delayed sequences, which a shot, a stage change or death cancels by name.
 */
#include "player/PlayerWeaponControl.h"

#include <cmath>

#include "gameflow/CommonPlayerSettings.h"
#include "gameflow/GameStateManager.h"
#include "levels/LevelController.h"
#include "levels/MainLevelManager.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics2D.h"
#include "player/AmmoCreator.h"
#include "player/CommonGun.h"
#include "player/GameMenuControl.h"
#include "player/Gun.h"
#include "player/MathUtility.h"
#include "player/PlayerMain.h"

namespace {
constexpr std::string_view kSelf = "PlayerWeaponControl";
bool OnStage() {
  const LevelController* level = MainLevelManager::ActiveLevel();
  return level != nullptr && level->LevelState == LevelController::eLevelState::ON_STAGE;
}
}  // namespace

void PlayerWeaponControl::Awake() {
  myMain = GetComponent<PlayerMain>();
}

void PlayerWeaponControl::Start() {
  // Taken before any sweep, since Update eases the arm back to this angle.
  if (GameObject* pivot = WeaponParents.get()) StartWeaponPos = pivot->transform().localRotation;
  int gunId = CommonPlayerSettings::GetPlayerGunId();
  const CommonGun* catalogue = CommonGun::Require(kSelf);
  if (catalogue != nullptr && (gunId < 0 || size_t(gunId) >= catalogue->Guns.size())) {
    Log::Warning("PlayerWeaponControl: stored SELECTED_GUN " + std::to_string(gunId) + " is not a gun (" +
                 std::to_string(catalogue->Guns.size()) + " guns); carrying gun 0");
    // SetGun stores the id it equips, so unlike a bad outfit id, a bad gun id is replaced in
    // storage once gun 0 is equipped.
    gunId = 0;
  }
  SetGun(gunId);
  isReloaded = true;
  isReloading = false;
  isFiring = false;
}

void PlayerWeaponControl::SetGun(int gunId) {
  CommonGun* catalogue = CommonGun::Require(kSelf);
  if (catalogue == nullptr) return;
  const GunItem* item = catalogue->FindGun(gunId);
  if (item == nullptr) return;
  if (item->prfGun == nullptr || !WeaponParents) {
    Log::Error("PlayerWeaponControl: gun " + std::to_string(gunId) +
               (WeaponParents ? " has no gun template" : " has no weapon pivot to go in"));
    return;
  }
  // All refusals come before this point, so a rejected id leaves the carried gun, GunId and the
  // stored choice unchanged.
  if (Gun* old = myGun.get()) Destroy(old->gameObject());
  GunId = gunId;
  GameObject* copy = Instantiate(*item->prfGun, WeaponParents.get());
  if (copy != nullptr) {
    copy->transform().localPosition = {0, 0, 0};
    myGun = copy->GetComponent<Gun>();
  }
  CommonPlayerSettings::SetPlayerGunId(gunId);
}

GunItem* PlayerWeaponControl::CarriedGunItem() const {
  CommonGun* catalogue = CommonGun::Require(kSelf);
  return catalogue ? catalogue->FindGun(GunId) : nullptr;
}

float PlayerWeaponControl::AimAngle() const {
  if (!WeaponParents) return 0;
  // Gives a signed angle around 0 whatever range the pivot holds: 350 becomes -10, and -10 goes
  // through 350 back to -10.
  return MathUtility::GetRealAngle(MathUtility::EulerAngle(WeaponParents->transform().localRotation));
}

void PlayerWeaponControl::RotateWeapon() {
  if (isFiring || !isReloaded) return;
  GameObject* pivot = WeaponParents.get();
  if (pivot == nullptr) return;
  // One pending show per sweep step while the sight is hidden; a shot cancels them all by name.
  if (Gun* gun = myGun.get())
    if (GameObject* sight = gun->DirectionChecker.get(); sight && !sight->activeSelf())
      StartSequence("IActivateDirectionChecker", IActivateDirectionChecker());
  // Past the upper limit the arm turns back, below 0 it turns forward again, and in between
  // RotationDirection carries over from earlier frames. The test comes before the step, so the arm
  // can overshoot a bound by one step.
  const float a = AimAngle();
  if (std::fabs(a) > kSweepUpperLimit)
    RotationDirection = -1;
  else if (a < 0)
    RotationDirection = 1;
  pivot->transform().Rotate(RotationDirection * kSweepSpeed * Time::deltaTime);
  LaserRaycast();
}

void PlayerWeaponControl::LaserRaycast() {
  Gun* gun = myGun.get();
  if (gun == nullptr || !gun->DirectionChecker) return;
  // The ray starts at the muzzle and runs through the sight, but SetEnd gets the distance from the
  // sight. With the muzzle at x = 0, the sight at 1 and a hit at 5, it gets 4.
  const Vector2 sight = gun->DirectionChecker->transform().position().xy();
  const Vector2 muzzle = gun->MuzzlePosition().xy();
  RaycastHit2D hit;
  // Only enemies stop the sight; with nothing in reach it keeps its length until the next shot.
  if (Physics2D::Raycast(muzzle, (sight - muzzle).normalized(), kLaserLength, Layers::GetMask("Enemy"), hit))
    gun->SetEnd(Vector2::Distance(hit.point, sight));
}

void PlayerWeaponControl::ShotTheGun() {
  // Runs even for a refused release, so the next sweep starts in the positive direction unless the
  // arm is past its limit.
  RotationDirection = 1;
  if (isFiring || !isReloaded) return;
  if (!OnStage()) return;
  GunItem* item = CarriedGunItem();
  if (item == nullptr) return;
  // Both flags change before anything else happens. When both buttons are released in one frame,
  // Control calls this method twice and the second call stops at the check above.
  isReloaded = false;
  isFiring = true;
  StartSequence("IReload", IReload(item->FirePeriod));
  // The burst time is a fifth of the period per bullet: a period of 1 s with 3 bullets gives 0.6
  // s, while the reload takes the full 1 s. Above 5 bullets the burst outlasts the reload.
  StartSequence("IResetPosAfterFireFinished",
                IResetPosAfterFireFinished(item->FirePeriod / 5 * float(item->BulletCount)));
  Gun* gun = myGun.get();
  if (gun != nullptr) {
    if (AmmoCreator* ammo = AmmoCreator::Require(kSelf))
      ammo->CreateBullet(gun->MuzzlePosition(), gun->FireDirection(), *item, gun, kBulletSpeed);
  }
  // Pending shows are dropped along with hiding the sight, or one of them would switch it on again
  // during the burst.
  StopSequence("IActivateDirectionChecker");
  if (gun != nullptr) {
    if (GameObject* sight = gun->DirectionChecker.get()) sight->SetActive(false);
    gun->ResetEnd();
  }
}

// Only cancels pending sight shows; the pivot is not moved here but eased back by Update.
void PlayerWeaponControl::SetDefaultWeaponPos() {
  StopSequence("IActivateDirectionChecker");
}

Sequence PlayerWeaponControl::IReload(float firePeriod) {
  isReloading = true;
  co_await WaitForSeconds(firePeriod);
  isReloaded = true;
  isReloading = false;
}

Sequence PlayerWeaponControl::IResetPosAfterFireFinished(float burstTime) {
  co_await WaitForSeconds(burstTime);
  SetDefaultWeaponPos();
  isFiring = false;
}

Sequence PlayerWeaponControl::IActivateDirectionChecker() {
  co_await WaitForSeconds(kSightShowDelay);
  // The gun is read after the wait, so if SetGun has swapped it meanwhile, the new gun's sight is
  // shown.
  if (Gun* gun = myGun.get())
    if (GameObject* sight = gun->DirectionChecker.get()) sight->SetActive(true);
}

void PlayerWeaponControl::Update() {
  // The arm settles in every level state (also during a climb), but not while a button aims it.
  if (GameStateManager::GAME_STATE != GameState::GAME || isFiring) return;
  if (const PlayerMain* main = myMain.get(); main && main->isDead) return;
  if (const GameMenuControl* hud = GameMenuControl::Require(kSelf);
      hud && (hud->LEFT_PUSH || hud->RIGHT_PUSH))
    return;
  GameObject* pivot = WeaponParents.get();
  if (pivot == nullptr) return;
  Transform& t = pivot->transform();
  // Each frame covers a share of the remaining angle, so the arm slows as it nears rest: with a
  // share of 0.1 and rest at 0, 40 degrees becomes about 36. LerpRotation clamps the share to 1,
  // so a long frame lands on the rest angle instead of passing it.
  t.localRotation = MathUtility::LerpRotation(t.localRotation, StartWeaponPos, kRestRate * Time::deltaTime);
}
