/*
 * Walks an enemy along its facing each frame, arms it in Start with a randomly drawn hand weapon
 * and throws that weapon off when it dies. CreateMelee leaves the copy in CreatedWeapon, which Die
 * later turns into a moving physics body; with no weapon, Die skips the throw. The attack flag is
 * worked out afresh each frame from the distance and the level's state.
 */
#include "enemies/EnemyMelee.h"

#include <cmath>

#include "enemies/CommonMeleeItems.h"
#include "enemies/CommonVariables.h"
#include "enemies/EffectCreator.h"
#include "levels/LevelController.h"
#include "levels/MainLevelManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/Mathf.h"
#include "platform/core/Random.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody2D.h"

namespace {
constexpr std::string_view kSelf = "EnemyMelee";
// Melee strikes happen only while the floor is in play (not while the stage changes).
bool LevelIsOnStage() {
  const MainLevelManager* levels = MainLevelManager::Require(kSelf);
  const LevelController* level = levels ? levels->ActiveLevelScript.get() : nullptr;
  // A missing manager or level counts as not on stage, so no strike.
  return level && level->LevelState == LevelController::eLevelState::ON_STAGE;
}
}  // namespace

void EnemyMelee::Start() {
  BaseEnemy::Start();
  SetWalkAnim(true);
  CreateMelee();
  MovementSpeed = CommonVariables::EnemyMeleeMovementSpeed;
}

void EnemyMelee::CreateMelee() {
  const CommonMeleeItems* items = CommonMeleeItems::Require(kSelf);
  GameObject* hand = WeaponsParent.get();
  if (items == nullptr || items->prfMeleeItems.empty() || hand == nullptr) return;
  const int i = Random::RangeInclusive(0, static_cast<int>(items->prfMeleeItems.size()) - 1);
  const Template* weapon = items->prfMeleeItems[static_cast<size_t>(i)];
  if (weapon == nullptr) return;
  GameObject* copy = Instantiate(*weapon, hand);
  if (copy == nullptr) return;
  copy->transform().localPosition = {0, 0, kWeaponDepth};
  CreatedWeapon = copy;
}

void EnemyMelee::Update() {
  // Along its own horizontal axis (rotation only, not the mirroring): toward the player while upright.
  // A dying enemy keeps sliding this way until it is removed.
  const float angle = transform().rotation() * Mathf::Deg2Rad;
  // At speed 2, a 0.02 second frame gives 0.04 units. Upright, that is (0.04, 0); turned by 90
  // degrees, the same step runs vertically.
  const float step = FacingSign() * MovementSpeed * Time::deltaTime;
  transform().Translate(Vector3{std::cos(angle) * step, std::sin(angle) * step, 0});

  if (myAnimator) {
    const bool inReach = std::abs(transform().position().x) < kMeleeReach;
    // Written every frame, so leaving reach or the stage changing also ends the attack; exactly
    // 0.75 is out of reach.
    myAnimator->SetBool(CommonVariables::EnemyMeleeKeys[0], inReach && LevelIsOnStage());
  }
}

void EnemyMelee::Die(const HitData& hitData) {
  BaseEnemy::Die(hitData);
  const float s = FacingSign();
  const float u = Random::Range(35, 50);
  const float r = Random::Range(30, 40);
  const float t = Random::Range(300, 400);
  if (GameObject* weapon = CreatedWeapon.get()) {
    Rigidbody2D* body = weapon->GetComponent<Rigidbody2D>();
    // A weapon template may already carry a body; one is added only if it doesn't.
    if (body == nullptr) body = weapon->AddComponent<Rigidbody2D>();
    body->bodyType = RigidbodyType2D::Dynamic;
    body->mass = kWeaponMass;
    // The throw goes against the walking direction: with s = 1 and r = 35 the force is -35 in x,
    // with s = -1 it is +35. The torque flips with s too, so both sides mirror each other.
    body->AddForce({-r * s, 0});
    body->AddForce({0, u});
    body->AddTorque(t * s);
  }
  if (EffectCreator* effects = EffectCreator::Require(kSelf))
    effects->CreateDie_1(transform().position() + Vector3{0, kDieEffectHeight, 0});
}

void EnemyMelee::OnAnimWalk() {
  BaseEnemy::OnAnimWalk();
}
