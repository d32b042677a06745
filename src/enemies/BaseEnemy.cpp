#include "enemies/BaseEnemy.h"

#include <any>
#include <cstdlib>

#include "enemies/CommonVariables.h"
#include "enemies/EffectCreator.h"
#include "enemies/GameFeel.h"
#include "enemies/HitFlash.h"
#include "enemies/Splatter.h"
#include "gameflow/GameStateManager.h"
#include "gameflow/PointController.h"
#include "levels/LevelController.h"
#include "levels/MainLevelManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/Mathf.h"
#include "platform/core/ProcessState.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/services/Haptics.h"
#include "player/BaseBullet.h"
#include "player/CameraFollow.h"
#include "player/CameraShake.h"
#include "player/PlayerCreator.h"
#include "player/PlayerMain.h"
#include "services/InGameAudioControl.h"

namespace {
constexpr std::string_view kSelf = "BaseEnemy";
// Counts enemies in order of construction; OnAnimWalk picks the footstep clip from this number.
int nextIdentity = 1;

// The active level keeps the headshot streak: a headshot raises it, any other hit ends it. It must hear
// of the hit before the score is added, since the score's multiplier comes from the streak.
void TellLevelOfHit(bool isHeadshot) {
  const MainLevelManager* levels = MainLevelManager::Require(kSelf);
  if (levels == nullptr) return;
  if (LevelController* level = levels->ActiveLevelScript.get()) level->OnAnEnemyHit(isHeadshot);
}

// Sets the shaker's remaining time (a new headshot restarts it rather than adding to it).
void ShakeCamera(float seconds) {
  if (CameraFollow* rig = CameraFollow::Require(kSelf))
    if (CameraShake* shaker = rig->myShaker.get()) shaker->shakeDuration = seconds;
}
}  // namespace

BaseEnemy::BaseEnemy() : identity_(nextIdentity++) {
  OnMessage("vOnTriggerEnter2D", [this](const std::any& value) {
    // The pointer form of any_cast gives null for a payload of another type, so such a message is
    // ignored instead of throwing.
    if (const HitData* hit = std::any_cast<HitData>(&value)) vOnTriggerEnter2D(*hit);
  });
  OnMessage("OnAnimWalk", [this]() { OnAnimWalk(); });
}

void BaseEnemy::Start() {
  myTransform = &transform();
  myAnimator = gameObject()->GetComponentInChildren<Animator>(true);
  StartHealth = Health;
  // One key is drawn for the enemy's whole life, so that SetWalkAnim clears the same flag it set
  // earlier.
  AnimWalkKey = Random::RangeInclusive(0, static_cast<int>(CommonVariables::EnemyAnimWalkingKeys.size()) - 1);
  Rescale();
}

// The facing is stored only as the sign of the x scale: positive when Rescale has turned the enemy
// toward a player on its right.
float BaseEnemy::FacingSign() const {
  return Mathf::Sign(transform().localScale.x);
}

float BaseEnemy::LowestPointY() const {
  const GameObject* feet = LowestPoint.get();
  return feet ? feet->transform().localPosition.y : 0.0f;
}

// Turns the enemy toward the player by changing only the sign of the x scale, so its size is kept:
// -1.2 becomes 1.2 when the player is on the right. Without an active player the facing stays as
// it is.
void BaseEnemy::Rescale() {
  const PlayerMain* player = PlayerCreator::ActivePlayerMain.get();
  if (player == nullptr) return;
  float& a = transform().localScale.x;
  const float d = Mathf::Sign(player->transform().position().x - transform().position().x);
  if (a > 0 && d < 0)
    a = -a;
  else if (a < 0 && d > 0)
    a = std::abs(a);
}

float BaseEnemy::GetHealthPerct() const {
  return Health / StartHealth;
}

// Looks a piece up by position, while HasArmor and ClearArmor search all slots by Type. The hit
// code uses both, so body armour belongs in slot 0 and the helmet in slot 1.
BaseArmor* BaseEnemy::Slot(size_t index) const {
  return index < Armors.size() ? Armors[index].get() : nullptr;
}

bool BaseEnemy::HasArmor(BaseArmor::eType type) const {
  for (const Ref<BaseArmor>& slot : Armors)
    if (const BaseArmor* piece = slot.get(); piece && piece->Type == type) return true;
  return false;
}

// Only empties the slot; the broken piece lives on as an object of its own until its timed
// removal.
void BaseEnemy::ClearArmor(BaseArmor::eType type) {
  for (Ref<BaseArmor>& slot : Armors)
    if (const BaseArmor* piece = slot.get(); piece && piece->Type == type) slot = nullptr;
}

bool BaseEnemy::isBodyArmor() const {
  return HasArmor(BaseArmor::eType::BODY);
}

bool BaseEnemy::isHelmet() const {
  return HasArmor(BaseArmor::eType::HEAD);
}

void BaseEnemy::SetBodyArmorNull() {
  ClearArmor(BaseArmor::eType::BODY);
}

void BaseEnemy::SetHelmetNull() {
  ClearArmor(BaseArmor::eType::HEAD);
}

void BaseEnemy::vOnTriggerEnter2D(const HitData& hitData) {
  Collider2D* contact = hitData.Collider.get();
  if (contact == nullptr || !contact->gameObject()->CompareTag("PlayerAmmo")) return;
  GameObject* bullet = contact->gameObject();
  // A bullet touching the head and the body zone counts once, for the zone reported first.
  for (const Ref<GameObject>& taken : CrashedBullets)
    if (taken.get() == bullet) return;
  // Remembered before the hit is dealt with, so a second zone reporting the same bullet finds it
  // in the list.
  CrashedBullets.emplace_back(bullet);

  // The bullet is spent here whatever follows, including a hit that armour absorbs completely.
  Destroy(bullet);
  int damage = 1;
  if (const BaseBullet* shot = bullet->GetComponentInParent<BaseBullet>())
    damage = shot->Damage;
  else
    Log::Warning("\"" + bullet->name + "\" is tagged PlayerAmmo but has no BaseBullet; it deals 1 damage");

  // Worn armour takes the hit instead of the enemy; a piece the hit breaks leaves its slot.
  const float s = FacingSign();
  const bool head = hitData.Type == HitData::eType::HEAD;
  if (head ? isHelmet() : isBodyArmor()) {
    const size_t index = head ? 1 : 0;
    BaseArmor* piece = Slot(index);
    if (piece == nullptr) {
      Log::Error("\"" + gameObject()->name + "\" wears its " + (head ? "helmet" : "body armour") +
                 " outside armour slot " + std::to_string(index) + "; the hit is lost");
      return;
    }
    // Armour takes the whole hit and passes nothing on: a piece with 1 point left that is struck
    // for 3 breaks, and the enemy loses no health. Once the slot is empty, the next bullet into
    // that zone reaches TakeDamage.
    if (piece->HitArmor(damage, s)) {
      if (head)
        SetHelmetNull();
      else
        SetBodyArmorNull();
    }
    return;
  }
  // A dead enemy's zones still take bullets for as long as it lies there; TakeDamage ignores them.
  if (head)
    TakeDamage(hitData, 2 * damage, true);
  else
    TakeDamage(hitData, damage, false);
}

void BaseEnemy::TakeDamage(const HitData& hitData, int damage, bool isHeadshot) {
  if (isDead) return;
  Health -= static_cast<float>(damage);
  TellLevelOfHit(isHeadshot);
  if (PointController* points = PointController::Require(kSelf)) points->AddScore(damage);

  EffectCreator* effects = EffectCreator::Require(kSelf);
  const Vector3 at = transform().position();
  if (!HitFlash::Reduced()) HitFlash::On(*gameObject());
  if (Splatter* splatter = Splatter::instance) {  // absent in some test worlds
    const Collider2D* shot = hitData.Collider.get();
    const Vector2 wound = shot ? shot->transform().position().xy() : at.xy();
    splatter->Hit(wound, -FacingSign(), Splatter::FloorBelow(wound), isHeadshot);
  }
  if (isHeadshot) {
    ShakeCamera(kHeadshotShakeTime);
    Haptics::Pulse(Haptics::kHeadshot);
    if (!isBoss && effects) effects->CreateHeadshot({at.x, at.y - LowestPointY(), at.z});
  }
  if (InGameAudioControl* audio = InGameAudioControl::Require(kSelf))
    audio->PlayAudio(isHeadshot ? audio->HeadHit : audio->BodyHit, 0);
  if (Health > 0) return;

  if (!isBoss && effects) {
    if (isHeadshot) effects->CreateCoin(at + Vector3{0, kCoinHeight, 0});
    effects->CreateHitNormal(at);
  }
  Die(hitData);
}

void BaseEnemy::Die(const HitData& hitData) {
  isDead = true;
  if (GameFeel* feel = GameFeel::instance) feel->OnKill(isBoss);  // absent in some test worlds
  if (Splatter* splatter = Splatter::instance) {
    const Vector2 at = transform().position().xy() + Vector2{0, kDieEffectHeight};
    splatter->Kill(at, -FacingSign(), Splatter::FloorBelow(at));
  }
  // The root gets a body of its own now, which takes over the hit zones below it and falls.
  Rigidbody2D* body = gameObject()->AddComponent<Rigidbody2D>();
  body->bodyType = RigidbodyType2D::Dynamic;
  body->mass = kDeadBodyMass;

  const float r = Random::Range(20, 30);
  const float t = hitData.Type == HitData::eType::HEAD ? Random::Range(300, 400) : Random::Range(300, 250);
  const float s = FacingSign();
  body->AddForce({-r * s, 0});
  body->AddForce({0, r});
  body->AddTorque(t * s);

  if (EffectCreator* effects = EffectCreator::Require(kSelf))
    effects->CreateDie_1(transform().position() + Vector3{0, kDieEffectHeight, 0});
  for (const Ref<BaseArmor>& slot : Armors)
    if (BaseArmor* piece = slot.get()) piece->BreakArmor(s);
  StopAllSequences();
  SetWalkAnim(false);
  Destroy(gameObject(), kDeadLifetime);
}

// Kills without a bullet: going straight to Die skips the score, the headshot streak and the hit
// sounds. The made-up body hit has no collider, and Die reads only its Type.
void BaseEnemy::DieDirect() {
  if (isDead) return;
  Die(HitData(nullptr, HitData::eType::BODY));
}

void BaseEnemy::SetWalkAnim(bool state) {
  if (myAnimator == nullptr) return;
  myAnimator->SetBool(CommonVariables::EnemyAnimWalkingKeys[static_cast<size_t>(AnimWalkKey)], state);
}

void BaseEnemy::OnAnimWalk() {
  if (GameStateManager::GAME_STATE != GameState::GAME) return;
  InGameAudioControl* audio = InGameAudioControl::Require(kSelf);
  if (audio == nullptr) return;
  // The last footstep clip is the player's; enemies share the others.
  const int clips = static_cast<int>(audio->WalkAnim.size());
  // The identity never changes, so an enemy keeps one clip: with 5 clips, enemy 6 plays clip 6 % 4
  // = 2.
  audio->PlayWalk(std::abs(identity_) % (clips - 1));
}

namespace {
// A counter every enemy (prototypes included) draws from: reset, not checked.
[[maybe_unused]] const bool kRegistered =
    ProcessState::Register("BaseEnemy identities", ProcessState::Lifetime::Run, [] { nextIdentity = 1; });
}  // namespace
