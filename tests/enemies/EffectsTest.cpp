/*
 * Drives the game's effect factory on a quiet floor and checks how long effects live, where their
 * copies are put, what text they show and what the coins do to the gold. EffectFloor notes the
 * length of the factory's list at the start, so made() gives what the test itself created, in the
 * order of the calls. The tests then step frames and ask the copies through Ref, which turns false
 * once an object is gone. The later tests cover the burst particles, the sweep at a reset and the
 * filling of the template slots.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "enemies/ArrowBreakEffect.h"
#include "enemies/BossDamage.h"
#include "enemies/Coin.h"
#include "enemies/DieEffect.h"
#include "enemies/Headshot.h"
#include "gameflow/GameStateManager.h"
#include "platform/core/Log.h"
#include "platform/core/Mathf.h"
#include "platform/core/Template.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/ui/Text.h"
#include "player/PlayerCreator.h"
#include "scenes/EffectTemplates.h"
#include "support/EnemyFloor.h"
#include "support/LogExpectations.h"

namespace {
using Names = EffectTemplateNames;

// The game's effect factory in a run on a quiet floor. `made` lists the copies made since the floor
// became quiet (the factory keeps the entries of the whole run).
struct EffectFloor : EnemyFloor {
  // The base class is built first, so the factory instance is there to be read; `effects` must
  // stay declared before `first`, because members are initialised in that order and `first` reads
  // through it.
  EffectFloor() : effects(EffectCreator::instance), first(effects->CreatedEffects.size()) {}
  std::vector<Ref<GameObject>> made() const {
    // Needs a list that is still at least `first` long. Reset empties the list, so a test that
    // resets must take its copy of made() before.
    return {effects->CreatedEffects.begin() + long(first), effects->CreatedEffects.end()};
  }
  EffectCreator* effects;
  size_t first;
};

std::string Clone(const char* templ) {
  return std::string(templ) + " (Clone)";
}

// The coins flying in the scene (the interface's coin pictures are not coins).
int Coins(EnemyFloor& w) {
  int n = 0;
  for (const auto& root : w.t.scene().roots()) n += int(root->GetComponentsInChildren<Coin>(true).size());
  return n;
}

// One row of the lifetime table: `create` must yield a single copy of `templ` that is there
// shortly before `seconds` have passed and gone shortly after.
struct Lifetime {
  const char* templ;
  std::function<void(EffectCreator&)> create;
  float seconds;
};

TEST(EffectLifetimes, EachEffectIsGoneAfterItsOwnTime) {
  const Vector3 p{1, 2, 0};
  const Lifetime cases[] = {
      {Names::kDie, [&](EffectCreator& e) { e.CreateDie_1(p); }, 2},
      {Names::kBodyArmorHit, [&](EffectCreator& e) { e.CreateBodyArmorHit(p); }, 2},
      {Names::kHitNormal, [&](EffectCreator& e) { e.CreateHitNormal(p); }, 1},
      {Names::kHitBoss, [&](EffectCreator& e) { e.CreateHitBoss(p); }, 1},
      {Names::kBossDamage, [&](EffectCreator& e) { e.CreateBossDamage(p, 7); }, 2},
      {Names::kHeadshot, [&](EffectCreator& e) { e.CreateHeadshot(p); }, 4},
      {Names::kWalkFast, [&](EffectCreator& e) { e.CreateWalkFast(p, 1); }, 1},
  };
  for (const Lifetime& c : cases) {
    SCOPED_TRACE(c.templ);
    // A fresh floor for each row keeps the copies and the clock of one effect out of the next
    // one's count.
    EffectFloor w;
    c.create(*w.effects);
    ASSERT_EQ(w.made().size(), 1u);
    // Held as a Ref because it is asked again after the object is destroyed, when a plain pointer
    // would dangle.
    Ref<GameObject> effect = w.made()[0];
    EXPECT_EQ(effect->name, Clone(c.templ));
    // The two steps bracket the end of the life: an effect of 2 seconds must exist at 1.95 s and
    // be gone at 2.05 s.
    w.t.StepSeconds(c.seconds - 0.05f);
    EXPECT_TRUE(effect);
    w.t.StepSeconds(0.1f);
    EXPECT_FALSE(effect);
    EXPECT_EQ(w.made().size(), 1u) << "the entry stays until the end of the run";
  }
}

TEST(EffectPlacement, WhereEachCopyIsPut) {
  EffectFloor w;
  // The z given here and for the dust, 5 and 3, must come out as 0. The text also sits 0.75 above
  // the given point, so y 2 becomes 2.75.
  w.effects->CreateHeadshot({1, 2, 5});
  w.effects->CreateWalkFast({-1, 0.5f, 3}, 0);
  w.effects->CreateWalkFast({-1, 0.5f, 3}, -3);
  w.effects->CreateBossDamage({0, 1, 0}, 12);
  ASSERT_EQ(w.made().size(), 4u);
  const Transform& headshot = w.made()[0]->transform();
  EXPECT_EQ(headshot.position(), (Vector3{1, 2.75f, 0}));
  const Transform& dust = w.made()[1]->transform();
  EXPECT_EQ(dust.position(), (Vector3{-1, 0.5f, 0}));
  EXPECT_FLOAT_EQ(dust.localScale.x, 1) << "a direction of 0 keeps the template's scale";
  // Just the sign of the direction counts: -3 mirrors the dust to a scale of -1, not -3.
  EXPECT_FLOAT_EQ(w.made()[2]->transform().localScale.x, -1);
  // The damage number lands at a varying place within 0.2 units of the given point on both axes,
  // so the test checks a range around (0, 1).
  const Vector3 number = w.made()[3]->transform().position();
  EXPECT_LE(std::abs(number.x), 0.2f);
  EXPECT_LE(std::abs(number.y - 1), 0.2f);
  EXPECT_EQ(w.made()[3]->GetComponent<BossDamage>()->txtDamage->text, "-12");
  for (const Ref<GameObject>& e : w.made()) EXPECT_EQ(e->transform().rotation(), 0);
}

TEST(HeadshotText, ReadsTheBonusWhenFirstActiveAndRises) {
  struct Case {
    int bonus;
    const char* text;
  };
  // The multiplier is written from 2 upwards; 0 and 1 both give the plain word.
  for (const Case& c :
       {Case{0, "HEADSHOT"}, Case{1, "HEADSHOT"}, Case{2, "HEADSHOT X2"}, Case{13, "HEADSHOT X13"}}) {
    EffectFloor w;
    w.effects->CreateHeadshot({0, 1, 0});
    w.points->HeadshotBonus = c.bonus;  // the hit raised it before the text's first frame
    GameObject* text = w.made()[0].get();
    w.t.StepFrames(1);
    EXPECT_EQ(text->GetComponent<Headshot>()->text->text, c.text);
    const float y = text->transform().position().y;
    // If the text were built anew in later frames, this change would turn it back into the plain
    // word.
    w.points->HeadshotBonus = 0;
    w.t.StepSeconds(1);
    EXPECT_EQ(text->GetComponent<Headshot>()->text->text, c.text) << "fixed once shown";
    // The text rises 1.25 units in a second. The tolerance is the path of one frame, about 0.021
    // units, plus rounding.
    EXPECT_NEAR(text->transform().position().y - y, 1.25f, 1.25f / 60 + 1e-4f);
  }
}

TEST(CoinEffect, EveryCoinFliesToThePlayerAndAddsOneGold) {
  EffectFloor w;
  // Starting from 7 rather than 0 shows that the coins add to the gold and do not replace it.
  w.points->Gold = 7;
  w.effects->CreateCoin({2.5f, 3, 0});
  w.t.StepFrames(1);
  EXPECT_EQ(Coins(w), Names::kCoinsPerEffect);
  bool heard = false;
  ASSERT_TRUE(w.t.StepUntil(
      [&] {
        // The sound is looked for at each check and remembered, since it may have ended by the
        // time the last coin is taken.
        heard = heard || w.ClipPlaying("Coin");
        return Coins(w) == 0;
      },
      300));
  EXPECT_EQ(w.points->Gold, 7 + Names::kCoinsPerEffect);
  EXPECT_EQ(w.hud->txtGold.get()->text, std::to_string(w.points->Gold));
  EXPECT_TRUE(heard);
  // The parent object outlives its last coin for a moment, so it gets two frames to go.
  w.t.StepFrames(2);
  EXPECT_EQ(w.t.Find(Clone(Names::kCoins)), nullptr) << "the empty effect goes with its last coin";
}

TEST(CoinEffect, CoinsVanishWithoutGoldWhenPlayStopsOrThereIsNoPlayer) {
  for (int c = 0; c < 2; ++c) {
    EffectFloor w;
    w.effects->CreateCoin({2.5f, 3, 0});
    // The coins must already be in flight when the condition changes; otherwise the test would
    // only show that none were made.
    w.t.StepFrames(2);
    if (c == 0)
      GameStateManager::GAME_STATE = GameState::FINISHING;  // the player died
    else
      Destroy(w.player->gameObject());  // between the player's death and the fresh one
    w.t.StepFrames(2);
    EXPECT_EQ(Coins(w), 0) << c;
    // The coins are gone by now, so gold still at 0 means that they vanished without being
    // credited.
    EXPECT_EQ(w.points->Gold, 0);
  }
}

TEST(CoinEffect, ACoinWithinReachButHeadingAwayFliesAStepBeforeItIsTaken) {
  EffectFloor w;
  GameObject* coin = w.t->CreateObject("Coin");
  coin->AddComponent<Coin>();
  // Far from the player, so the coin cannot be taken during the frame in which it starts up.
  coin->transform().localPosition = {5, 5, 0};
  w.t.StepFrames(1);
  // 0.2 units right of the player, heading straight away from it.
  const Vector3 player = w.player->transform().position();
  // Position and heading are set after the first frame, so nothing the coin does while starting up
  // can replace them.
  coin->transform().localPosition = player + Vector3{0.2f, 0, 0};
  coin->transform().localRotation = 0;
  w.t.StepFrames(1);
  EXPECT_EQ(w.points->Gold, 0);
  // From 0.2 units the coin must be more than 0.25 away after a single frame, still exist and have
  // paid nothing: being near is not enough when it heads away.
  EXPECT_GT(Vector2::Distance(coin->transform().position().xy(), player.xy()), 0.25f);
  EXPECT_NE(w.t.Find("Coin"), nullptr);
}

TEST(DieBurst, MakesMinToMaxMinusOneParticlesPushedOutAndGoesAfterTwoSeconds) {
  EffectFloor w;
  // The particle count is random, so twelve bursts give the range below more chances to be broken.
  for (int i = 0; i < 12; ++i) w.effects->CreateDie_1({0, 2, 0});
  w.t.StepFrames(2);
  for (const Ref<GameObject>& burst : w.made()) {
    int particles = 0, moving = 0;
    for (const auto& child : burst->children())
      if (const auto* body = child->GetComponent<Rigidbody2D>()) {
        ++particles;
        if (body->velocity().magnitude() > 0.05f) ++moving;
      }
    EXPECT_GE(particles, 10);
    EXPECT_LE(particles, 14);
    // One particle in a burst may be slower than 0.05; the rest must have been pushed.
    EXPECT_GE(moving, particles - 1);
  }
}

TEST(DieBurst, WithMinOneBelowMaxTheCountIsExactAndWithoutAutoDestroyItStays) {
  EffectFloor w;
  const Template* particle = w.TemplateNamed(Names::kDieParticle);
  GameObject* object = w.t->CreateObject("Burst");
  auto* burst = object->AddComponent<DieEffect>();
  // The fields are set before the first frame, because the burst makes its particles from them
  // when it starts.
  burst->prfParticle = particle;
  // The upper bound is exclusive, so a range from 4 to 5 leaves 4 as the one possible count.
  burst->Min = 4;
  burst->Max = 5;
  burst->AutoDestroy = false;
  w.t.StepFrames(1);
  EXPECT_EQ(object->children().size(), 4u);
  // Longer than the 2 seconds after which the factory's own die effect is gone.
  w.t.StepSeconds(3);
  EXPECT_NE(w.t.Find("Burst"), nullptr);
}

TEST(ArmourHitEffect, ItsPiecesArePushedApart) {
  EffectFloor w;
  w.effects->CreateBodyArmorHit({0, 2, 0});
  GameObject* effect = w.made()[0].get();
  const auto* pieces = effect->GetComponent<ArrowBreakEffect>();
  ASSERT_NE(pieces, nullptr);
  ASSERT_EQ(pieces->rigidbodies.size(), 2u);
  w.t.StepFrames(3);
  // Unequal velocities show that the pieces did not get one common push.
  EXPECT_NE(pieces->rigidbodies[0]->velocity(), pieces->rigidbodies[1]->velocity());
}

TEST(EffectReset, SweepsAwayEveryEffectStillThere) {
  EffectFloor w;
  EffectCreator& e = *w.effects;
  const Vector3 p{0, 2, 0};
  e.CreateDie_1(p);
  e.CreateBodyArmorHit(p);
  e.CreateCoin(p);
  e.CreateHitNormal(p);
  e.CreateHitBoss(p);
  e.CreateBossDamage(p, 3);
  e.CreateHeadshot(p);
  e.CreateWalkFast(p, 1);
  w.t.StepFrames(1);
  // Taken before Reset, which empties the factory's list; these Refs are then the way to see
  // whether the objects themselves went.
  std::vector<Ref<GameObject>> made = w.made();
  ASSERT_EQ(made.size(), 8u);
  e.Reset();
  EXPECT_TRUE(e.CreatedEffects.empty());
  // The list is empty at once, while the objects get one more frame to disappear.
  w.t.StepFrames(1);
  for (const Ref<GameObject>& effect : made) EXPECT_FALSE(effect);
  EXPECT_EQ(Coins(w), 0);
  // Coins swept away by the reset must not pay out as collected ones do.
  EXPECT_EQ(w.points->Gold, 0);
}

TEST(EffectTemplatesTest, AuthorEffectsFillsTheNineSlotsAndNamesAMissingOne) {
  EffectFloor w;
  EffectCreator& e = *w.effects;
  AuthorEffects(e, *w.build->registry);
  // The order must match Names::kSlots, since the loop compares the two by index. A new slot needs
  // its place in both.
  const Template* slots[] = {e.prfDieEffect_1,   e.prfBodyArmorDamage_1, e.prfBossDamage,
                             e.prfBodyArmorHit,  e.prfCoinEffets,        e.prfHitEffectNormal,
                             e.prfHitEffectBoss, e.prfHeadshot,          e.prfWalkFastEffect};
  for (size_t i = 0; i < Names::kSlots.size(); ++i) {
    ASSERT_NE(slots[i], nullptr) << i;
    EXPECT_EQ(slots[i]->name(), Names::kSlots[i]);
  }
  // A filled slot is not enough: the parts inside a template must be linked too, down to the body
  // on the particle that a burst pushes.
  EXPECT_NE(e.prfHeadshot->Proto<Headshot>()->text.get(), nullptr);
  EXPECT_NE(e.prfBossDamage->Proto<BossDamage>()->txtDamage.get(), nullptr);
  EXPECT_NE(e.prfDieEffect_1->Proto<DieEffect>()->prfParticle, nullptr);
  EXPECT_NE(e.prfDieEffect_1->Proto<DieEffect>()->prfParticle->Proto<Rigidbody2D>(), nullptr);
  EXPECT_EQ(e.prfCoinEffets->prototype().GetComponentsInChildren<Coin>(true).size(),
            size_t(Names::kCoinsPerEffect));

  TemplateRegistry empty;
  // The second call runs over slots that are already filled, so the null below shows that a
  // missing template clears its slot instead of leaving the earlier one.
  AuthorEffects(e, empty);
  EXPECT_EQ(e.prfCoinEffets, nullptr);
  ExpectLogError("AuthorEffects: no effect template \"EffectCoins\"");
  ExpectLogErrorStartingWith("AuthorEffects: no effect template ");  // the other eight
}

}  // namespace
