#pragma once

// Watches the effects the scene's EffectCreator makes, as a player would see them appear: every copy of
// an effect template, with the operation that asked for it ("CreateHitBoss", named after its slot), where
// it appeared and, for the boss's damage number, the number it shows. It reads the factory's own list of
// copies (CreatedEffects) at the end of every frame and whenever asked, so a copy that is gone by then
// was still seen. Needs the factory's slots filled with the real templates (AuthorEffects).
// Header-only: the enemy and the player test programs use it.

#include <algorithm>
#include <string>
#include <vector>

#include "enemies/EffectCreator.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/ui/Text.h"

class EffectWatch : public Component {
 public:
  struct Made {
    std::string operation;
    Vector3 position;  // where the copy appeared
    std::string text;  // the first label of the copy ("-5" for a boss's damage number), or empty
  };

  // Every effect seen since the watch began (the factory's Reset does not clear it).
  const std::vector<Made>& Seen() {
    Poll();
    return seen_;
  }
  int Count(const std::string& operation) {
    Poll();
    return int(
        std::count_if(seen_.begin(), seen_.end(), [&](const Made& m) { return m.operation == operation; }));
  }
  void Forget() {
    Poll();
    seen_.clear();
  }

 protected:
  void LateUpdate() override { Poll(); }

 private:
  void Poll() {
    const EffectCreator* effects = EffectCreator::instance;
    if (effects == nullptr) return;
    const auto& made = effects->CreatedEffects;
    if (made.size() < read_) read_ = 0;  // the factory's Reset emptied its list
    for (; read_ < made.size(); ++read_)
      if (const GameObject* copy = made[read_].get())
        seen_.push_back({OperationOf(*effects, *copy), copy->transform().position(), FirstText(*copy)});
  }

  static std::string OperationOf(const EffectCreator& e, const GameObject& copy) {
    const std::pair<const Template*, const char*> slots[] = {
        {e.prfDieEffect_1, "CreateDie_1"},
        {e.prfBodyArmorHit, "CreateBodyArmorHit"},
        {e.prfCoinEffets, "CreateCoin"},
        {e.prfHitEffectNormal, "CreateHitNormal"},
        {e.prfHitEffectBoss, "CreateHitBoss"},
        {e.prfBossDamage, "CreateBossDamage"},
        {e.prfHeadshot, "CreateHeadshot"},
        {e.prfWalkFastEffect, "CreateWalkFast"},
        {e.prfBodyArmorDamage_1, "CreateBodyArmorDamage_1"}};
    for (const auto& [templ, operation] : slots)
      if (templ && copy.name == templ->name() + " (Clone)") return operation;
    return copy.name;
  }

  static std::string FirstText(const GameObject& copy) {
    const std::vector<Text*> texts = copy.GetComponentsInChildren<Text>(true);
    return texts.empty() ? std::string() : texts.front()->text;
  }

  size_t read_ = 0;
  std::vector<Made> seen_;
};
