#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SingleInstance.h"
#include "platform/core/Vector3.h"

class Template;

// The effect factory: every short-lived visual of a hit or a death is a copy of one of its templates,
// placed here and kept in CreatedEffects so the end of a run can sweep away what is left; a template left
// unset makes no object.
class EffectCreator : public Component, public SingleInstance<EffectCreator> {
 public:
  // Removal delays of the copies this factory times itself, seconds.
  static constexpr float kHitEffectLifetime = 1;
  static constexpr float kWalkFastLifetime = 1;
  // The headshot text starts this far above the point it is given.
  static constexpr float kHeadshotRise = 0.75f;
  // The boss's damage number lands up to this far off its point, in x and in y.
  static constexpr float kBossDamageJitter = 0.2f;

  const Template* prfDieEffect_1 = nullptr;
  const Template* prfBodyArmorDamage_1 = nullptr;
  const Template* prfBossDamage = nullptr;
  const Template* prfBodyArmorHit = nullptr;
  const Template* prfCoinEffets = nullptr;
  const Template* prfHitEffectNormal = nullptr;
  const Template* prfHitEffectBoss = nullptr;
  const Template* prfHeadshot = nullptr;
  const Template* prfWalkFastEffect = nullptr;
  bool isComboEnable = true;
  // Every copy made since the last Reset; entries of copies already gone stay until then.
  std::vector<Ref<GameObject>> CreatedEffects;

  void CreateDie_1(Vector3 position);
  void CreateBodyArmorHit(Vector3 position);
  void CreateCoin(Vector3 position);
  void CreateHitNormal(Vector3 position);
  void CreateHitBoss(Vector3 position);
  void CreateBossDamage(Vector3 position, int damage);
  void CreateHeadshot(Vector3 position);
  void CreateWalkFast(Vector3 position, float direction);
  // Destroys every copy still there and forgets them.
  void Reset();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  GameObject* Make(const Template* templ, Vector3 at);
};
