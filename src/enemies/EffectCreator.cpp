/*
 * Turns hits, deaths and rewards into visuals by copying a template at a given point. The Create
 * methods go through Make, which records the copy for the later sweep; some then schedule its
 * removal, while the others leave it to the copy itself or to Reset. Reset also ends the slowed
 * time and clears the splatter, so one call closes a run's visuals.
 */
#include "enemies/EffectCreator.h"

#include "enemies/GameFeel.h"
#include "enemies/Splatter.h"

#include "platform/core/Mathf.h"
#include "platform/core/Random.h"
#include "platform/core/RefList.h"
#include "platform/core/Scene.h"
#include "platform/core/Template.h"

void EffectCreator::Awake() {
  RegisterInstance();
}

void EffectCreator::OnDestroy() {
  ClearInstance();
}

// Null comes back for an unset template or a failed copy, so callers test the result before they
// time or change it.
GameObject* EffectCreator::Make(const Template* templ, Vector3 at) {
  if (templ == nullptr) return nullptr;
  GameObject* copy = Instantiate(*templ, at, 0);
  if (copy) AppendKeepingLive(CreatedEffects, copy);
  return copy;
}

void EffectCreator::CreateDie_1(Vector3 position) {
  Make(prfDieEffect_1, position);
}

void EffectCreator::CreateBodyArmorHit(Vector3 position) {
  Make(prfBodyArmorHit, position);
}

void EffectCreator::CreateCoin(Vector3 position) {
  Make(prfCoinEffets, position);
}

void EffectCreator::CreateHitNormal(Vector3 position) {
  if (GameObject* copy = Make(prfHitEffectNormal, position)) Destroy(copy, kHitEffectLifetime);
}

void EffectCreator::CreateHitBoss(Vector3 position) {
  if (GameObject* copy = Make(prfHitEffectBoss, position)) Destroy(copy, kHitEffectLifetime);
}

void EffectCreator::CreateBossDamage(Vector3 position, int damage) {
  // Two statements fix the order of the draws, x before y. A point at x 1 puts the number between
  // x 0.8 and 1.2.
  const float a = Random::Range(-kBossDamageJitter, kBossDamageJitter);
  const float b = Random::Range(-kBossDamageJitter, kBossDamageJitter);
  if (GameObject* copy = Make(prfBossDamage, position + Vector3{a, b, 0}))
    copy->SendMessage("SetText", damage);
}

void EffectCreator::CreateHeadshot(Vector3 position) {
  Make(prfHeadshot, {position.x, position.y + kHeadshotRise, 0});
}

void EffectCreator::CreateWalkFast(Vector3 position, float direction) {
  if (GameObject* copy = Make(prfWalkFastEffect, {position.x, position.y, 0})) {
    // Multiplying keeps the template's authored width and mirrors the copy when the direction is
    // negative.
    copy->transform().localScale.x *= Mathf::Sign(direction);
    Destroy(copy, kWalkFastLifetime);
  }
}

void EffectCreator::Reset() {
  for (const Ref<GameObject>& effect : CreatedEffects)
    if (GameObject* object = effect.get()) Destroy(object);
  CreatedEffects.clear();
  // The feel's slowed time ends with the run's effects (read directly: test worlds may have no feel).
  if (GameFeel* feel = GameFeel::instance) feel->Reset();
  if (Splatter* splatter = Splatter::instance) splatter->Clear();
}
