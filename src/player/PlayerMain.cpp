/*
 * Turns trigger contacts into lost armour or death, and carries a death through to the end of the
 * level. The contact handler works out the side, then either hands the blow to the outfit or
 * records the cause and calls Die. Die runs the immediate effects once, guarded by isDead, and
 * starts IDieing, which ends play, drops the body and reports the loss after kDieDelay. The
 * component references come from Awake and are tested where they are used, so a missing one skips
 * its step.
 */
#include "player/PlayerMain.h"

#include "enemies/BaseEnemy.h"
#include "enemies/ColliderEventHandler.h"
#include "enemies/EffectCreator.h"
#include "enemies/Splatter.h"
#include "gameflow/GameStateManager.h"
#include "levels/LevelController.h"
#include "levels/MainLevelManager.h"
#include "platform/core/Log.h"
#include "platform/core/Mathf.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/services/Haptics.h"
#include "player/AmmoCreator.h"
#include "player/GameMenuControl.h"
#include "player/Gun.h"
#include "player/PlayerAnimatorControl.h"
#include "player/PlayerMotionControl.h"
#include "player/PlayerOutfitController.h"
#include "player/PlayerWeaponControl.h"
#include "services/InGameAudioControl.h"

namespace {
constexpr std::string_view kSelf = "PlayerMain";
}  // namespace

PlayerMain::PlayerMain() = default;

void PlayerMain::Awake() {
  myMotionControl = GetComponent<PlayerMotionControl>();
  myAnimatorControl = GetComponent<PlayerAnimatorControl>();
  myWeaponControl = GetComponent<PlayerWeaponControl>();
  myOutfit = GetComponent<PlayerOutfitController>();
  myRigidbody = GetComponent<Rigidbody2D>();
  myCollider = GetComponent<Collider2D>();
}

void PlayerMain::Start() {
  State = ePlayerState::IDLE;
}

void PlayerMain::ResetForNewStage() {
  if (PlayerWeaponControl* weapon = myWeaponControl.get()) weapon->SetDefaultWeaponPos();
}

float PlayerMain::SideOf(const GameObject& other) const {
  return Mathf::Sign(transform().position().x - other.transform().position().x);
}

// The tests run in order of rank: a boss's body gives BOSS even from behind, and the tag counts
// only for a blow the player was facing. Without a relay, or with one that leads to no BaseEnemy,
// the contact is judged by side and tag alone.
eDeathCause PlayerMain::CauseOf(const GameObject& other, float d) const {
  const BaseEnemy* enemy = nullptr;
  if (const auto* relay = other.GetComponent<ColliderEventHandler>())
    if (const GameObject* root = relay->ObjToSendEvent.get()) enemy = root->GetComponent<BaseEnemy>();
  if (enemy && enemy->isBoss) return eDeathCause::BOSS;
  // The player faces +x while its x scale has the sign it was made with; the blow came from side -d.
  const PlayerMotionControl* motion = myMotionControl.get();
  const float made = motion ? Mathf::Sign(motion->StartScale.x) : 1.0f;
  // Multiplying by the starting sign cancels art made mirrored: with a starting x scale of -1 and
  // a current one of -1, facing is +1.
  const float facing = Mathf::Sign(transform().localScale.x) * made;
  // Example: player at x 2, enemy at x 5, so d is -1 and the blow came from +1. Facing +1 saw it
  // coming; facing -1 gives UNSEEN_SIDE.
  if (facing != -d) return eDeathCause::UNSEEN_SIDE;
  return other.CompareTag("EnemyAmmo") ? eDeathCause::BULLET : eDeathCause::MELEE;
}

void PlayerMain::OnTriggerEnter2D(Collider2D& other) {
  GameObject* object = other.gameObject();
  if (object == nullptr) return;
  PlayerOutfitController* outfit = myOutfit.get();
  const bool armorOn = outfit != nullptr && outfit->isArmorOn;
  if (object->CompareTag("Enemy")) {
    const float d = SideOf(*object);
    if (!armorOn) {
      // Contacts can still arrive while the body tumbles, so only the first fatal one may write
      // the cause. It has to be written before Die, which sets isDead.
      if (!isDead) deathCause = CauseOf(*object, d);
      Die(d);
      return;
    }
    // BreakArmors wants the attacker's side, the opposite of d. In the breaking window it returns
    // at once, but the enemy still dies below.
    outfit->BreakArmors(-d);
    // The armour takes the blow and the enemy that dealt it dies on the spot.
    if (auto* relay = object->GetComponent<ColliderEventHandler>())
      if (GameObject* root = relay->ObjToSendEvent.get())
        if (auto* enemy = root->GetComponent<BaseEnemy>()) enemy->DieDirect();
  } else if (object->CompareTag("EnemyAmmo")) {
    // The bullet is used up in both branches, even when a breaking piece makes the hit free.
    const float d = SideOf(*object);
    if (armorOn) {
      Destroy(object);
      outfit->BreakArmors(-d);
    } else {
      if (!isDead) deathCause = CauseOf(*object, d);
      Die(d);
      Destroy(object);
    }
  }
}

void PlayerMain::Die(float direction) {
  if (isDead) return;
  isDead = true;
  Haptics::Pulse(Haptics::kHitTaken);
  if (GameMenuControl* hud = GameMenuControl::Require(kSelf)) hud->PlayPlayerDeadEffect();
  const Vector3 at = transform().position();
  if (EffectCreator* effects = EffectCreator::Require(kSelf))
    effects->CreateHitBoss({at.x, at.y, kDieEffectDepth});
  if (Splatter* splatter = Splatter::instance) {  // absent in some test worlds
    const Vector2 wound = at.xy() + Vector2{0, kWoundHeight};
    splatter->Kill(wound, direction, Splatter::FloorBelow(wound));
  }
  // Drops sight shows still waiting to happen; IDieing switches off a sight that is already
  // visible.
  if (PlayerWeaponControl* weapon = myWeaponControl.get()) weapon->SetDefaultWeaponPos();
  if (InGameAudioControl* audio = InGameAudioControl::Require(kSelf)) audio->PlayAudio(audio->BodyHit, 0);
  StartSequence("IDieing", IDieing(direction));
}

Sequence PlayerMain::IDieing(float direction) {
  // From here on no input, aiming or firing.
  GameStateManager::GAME_STATE = GameState::FINISHING;
  if (PlayerWeaponControl* weapon = myWeaponControl.get())
    if (Gun* gun = weapon->myGun.get())
      if (GameObject* sight = gun->DirectionChecker.get()) sight->SetActive(false);
  if (AmmoCreator* ammo = AmmoCreator::Require(kSelf)) ammo->ResetForStageChange();
  // The body falls through the floor, pushed up once and spinning away from what killed it.
  if (Rigidbody2D* body = myRigidbody.get()) {
    // Old motion is cleared first, so the tumble comes only from gravity and the push and spin
    // below.
    body->SetVelocity({0, 0});
    body->SetKinematic(false);
    body->gravityScale = 1;
  }
  // A trigger is not held up by solid colliders, which lets the body pass through the floor.
  if (Collider2D* area = myCollider.get()) area->isTrigger = true;
  if (Rigidbody2D* body = myRigidbody.get()) {
    // Must follow SetKinematic(false), because forces do not move a kinematic body.
    body->AddForce({0, kDieUpForce});
    body->AddTorque(kDieTorque * direction);
  }
  co_await WaitForSeconds(kDieDelay);
  if (LevelController* level = MainLevelManager::ActiveLevel())
    level->OnLevelFinished(false);
  else
    Log::Error("PlayerMain: the player died with no active level to end");
  co_await NextFrame();
}
