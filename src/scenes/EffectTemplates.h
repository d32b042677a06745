#pragma once

#include <array>

class EffectCreator;
class TemplateRegistry;

// The effect templates, one per template slot of EffectCreator, and the pieces they copy.
//
// The visible parts of every effect sit half a unit in front of the point it is made at, so they draw
// over the enemies. The floating texts are Text labels drawn in the world by a WorldText, on a child
// "Text" scaled to 0.01 (a font size of 40 is 0.4 units high).
//
//   EffectDie             DieEffect: 10..14 chunks (EffectDieParticle) thrown out, a puff and a ring
//   EffectBodyArmorDamage sparks and chips (DestroyEffect, 1 s); no operation makes it
//   EffectBossDamage      BossDamage with its "-12" number
//   EffectBodyArmorHit    metal sparks and two plates knocked apart (ArrowBreakEffect)
//   EffectCoins           three coins (Coin), each with a trail; gone once its coins are
//   EffectHitNormal       a red splash and a flash
//   EffectHitBoss         a large flash with a shock ring and sparks
//   EffectHeadshot        Headshot with its "HEADSHOT" text
//   EffectWalkFast        landing dust blown toward +x (mirrored by the factory)
//   EffectDieParticle     one chunk of a die effect: a dynamic body that fades
void RegisterEffectTemplates(TemplateRegistry& registry);

// Sets the nine template slots of the scene's EffectCreator to the templates registered above (a slot
// whose template is missing stays empty, with an error line).
void AuthorEffects(EffectCreator& effects, const TemplateRegistry& registry);

struct EffectTemplateNames {
  static constexpr const char* kDie = "EffectDie";
  static constexpr const char* kBodyArmorDamage = "EffectBodyArmorDamage";
  static constexpr const char* kBossDamage = "EffectBossDamage";
  static constexpr const char* kBodyArmorHit = "EffectBodyArmorHit";
  static constexpr const char* kCoins = "EffectCoins";
  static constexpr const char* kHitNormal = "EffectHitNormal";
  static constexpr const char* kHitBoss = "EffectHitBoss";
  static constexpr const char* kHeadshot = "EffectHeadshot";
  static constexpr const char* kWalkFast = "EffectWalkFast";
  static constexpr const char* kDieParticle = "EffectDieParticle";
  // The nine, in the order of EffectCreator's slots.
  static constexpr std::array<const char*, 9> kSlots{
      kDie, kBodyArmorDamage, kBossDamage, kBodyArmorHit, kCoins, kHitNormal, kHitBoss, kHeadshot, kWalkFast};
  // Coins in one coin effect (gold per coin effect when every coin arrives).
  static constexpr int kCoinsPerEffect = 3;
};
