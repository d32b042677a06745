/*
 * Brings a gunman into range and then has it shoot until death or the end of play. Start arms it
 * through SetGun, Update walks it in, and the first frame in range hands control to the IFire
 * sequence. isFireStarted is the one-way switch between the two: while it is set, Update does
 * nothing, even if the player moves away. A subclass can clear it to begin a new approach.
 */
#include "enemies/EnemyMissile.h"

#include <cmath>
#include <string>

#include "enemies/CommonVariables.h"
#include "gameflow/GameStateManager.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "player/AmmoCreator.h"
#include "player/CommonGun.h"
#include "player/Gun.h"
#include "player/GunItem.h"
#include "player/PlayerCreator.h"
#include "player/PlayerMain.h"

namespace {
constexpr std::string_view kSelf = "EnemyMissile";
bool Playing() {
  return GameStateManager::GAME_STATE == GameState::GAME;
}
}  // namespace

void EnemyMissile::Start() {
  BaseEnemy::Start();
  if (const GameObject* hand = WeaponParents.get()) StartWeaponPos = hand->transform().localRotation;
  SetGun(GunId);
  SetWalkAnim(true);
  isFireStarted = false;
  FireDelayAfterStop = CommonVariables::FireDelayAfterStop;
}

// The old gun goes first, so a failure at any later step leaves the gunman unarmed rather than
// holding the previous gun. GunId takes the new value even then.
void EnemyMissile::SetGun(int gunId) {
  if (Gun* old = myGun.get()) Destroy(old->gameObject());
  myGun = nullptr;
  GunId = gunId;
  CommonGun* catalogue = CommonGun::Require(kSelf);
  GameObject* hand = WeaponParents.get();
  if (catalogue == nullptr) return;
  if (hand == nullptr) {
    Log::Error("EnemyMissile: \"" + gameObject()->name + "\" has no hand to take gun " +
               std::to_string(gunId) + " from");
    return;
  }
  const GunItem* item = catalogue->FindEnemyGun(gunId);
  if (item == nullptr) {
    Log::Error("EnemyMissile: \"" + gameObject()->name + "\" stays unarmed: GunId " + std::to_string(gunId) +
               " is not an enemy gun");
    return;
  }
  if (item->prfGun == nullptr) {
    Log::Error("EnemyMissile: enemy gun \"" + item->Name + "\" has no gun template");
    return;
  }
  GameObject* copy = Instantiate(*item->prfGun, hand);
  if (copy == nullptr) return;
  // Puts the gun exactly at the hand, whatever offset its template has.
  copy->transform().localPosition = {0, 0, 0};
  myGun = copy->GetComponent<Gun>();
  if (!myGun) Log::Error("EnemyMissile: gun template \"" + item->prfGun->name() + "\" carries no Gun");
}

void EnemyMissile::Update() {
  if (!Playing() || isFireStarted) return;
  const PlayerMain* player = PlayerCreator::ActivePlayerMain.get();
  if (player == nullptr) return;
  const float x = transform().position().x;
  const float distance = std::abs(x - player->transform().position().x);
  // Both limits must be met. With the player at x 1.5 and the gunman at 4.2, the distance of 2.7
  // is within 3, but it walks on until x is 3.
  if (distance > StopDistanceToPlayer || std::abs(x) > kStopWithinX) {
    transform().Translate(Vector3{FacingSign() * StartSpeed * Time::deltaTime, 0, 0});
    return;
  }
  // Set before the sequence starts so that the next frame cannot start a second one.
  isFireStarted = true;
  StartSequence("IFire", IFire());
}

// With a delay of 1 second, volleys fall at about 1, 2.25 and 3.5 seconds.
Sequence EnemyMissile::IFire() {
  SetWalkAnim(false);
  co_await WaitForSeconds(FireDelayAfterStop);
  while (true) {
    // A volley that falls due outside play ends the shooting for good.
    if (isDead || !Playing()) {
      co_await NextFrame();
      co_return;
    }
    // A gunman whose gun could not be made goes through the motions without bullets.
    Gun* gun = myGun.get();
    AmmoCreator* factory = AmmoCreator::Require(kSelf);
    if (gun && factory) {
      // Looked up for each volley by the current GunId, so a gun changed through SetGun brings its
      // own bullet data.
      CommonGun* catalogue = CommonGun::Require(kSelf);
      if (const GunItem* item = catalogue ? catalogue->FindEnemyGun(GunId) : nullptr)
        factory->CreateBullet(gun->MuzzlePosition(), gun->FireDirection(), *item, gun, kBulletSpeed);
    }
    // Also waited out when no bullet was made, which keeps the loop from spinning within one
    // frame.
    co_await WaitForSeconds(FireDelayAfterStop * kVolleyPeriodFactor);
  }
}
