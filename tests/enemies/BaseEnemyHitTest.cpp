/*
 * Fires single bullets at freshly spawned enemies and checks what each hit changes: health, armour
 * points, score, headshot bonus, effects, sound and the bullet itself. A parameterised table
 * covers the outcomes of one bullet, and the separate tests after it cover sequences and edge
 * cases such as breaking armour, dead enemies and stray bullets. The usual path is to build a
 * HitFloor, spawn from a template, overwrite health or armour points, and call HitZone, which
 * steps the physics until the bullet has arrived. Results are then read from the enemy and from
 * the floor's points, effect watch and clip list.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "enemies/BaseArmor.h"
#include "enemies/ColliderEventHandler.h"
#include "enemies/CommonVariables.h"
#include "platform/physics/Rigidbody2D.h"
#include "player/CameraFollow.h"
#include "player/CameraShake.h"
#include "support/EnemyFloor.h"

namespace {
using Zone = HitData::eType;

// One row of the hit table: a bullet of `damage` reaching `zone` of a fresh enemy of `templ` with
// `health`, while the headshot bonus stands at `bonusBefore`.
struct HitCase {
  const char* name;
  const char* templ;
  float health;
  Zone zone;
  int damage;
  int bonusBefore;
  // Expected:
  float healthLoss;
  int armorLoss;  // points lost by the piece of that zone's slot
  // Total score after the hit. It equals the gain because a fresh floor starts at 0.
  int score;
  // A body hit that reaches health clears the bonus (3 becomes 0), a headshot that reaches health
  // adds one (2 becomes 3), and a hit taken by armour leaves it alone (1 stays 1).
  int bonusAfter;
  bool dead;
  // Compared without regard to order but with repeats, so a melee death must list CreateDie_1
  // twice.
  std::multiset<std::string> effects;
  const char* sound;
};

// The game's run on a quiet floor, its walkers standing where they are made.
struct HitFloor : EnemyFloor {
  // An enemy takes its speed when it is spawned, so this has to be zero before the first Spawn.
  // The base constructor has already run, so nothing there can overwrite it.
  HitFloor() { CommonVariables::EnemyMeleeMovementSpeed = 0; }
};

// Keeps just the operation names, so positions and texts play no part in the table's comparison.
std::multiset<std::string> EffectsMade(EffectWatch& watch) {
  std::multiset<std::string> out;
  for (const EffectWatch::Made& m : watch.Seen()) out.insert(m.operation);
  return out;
}

class HitTable : public testing::TestWithParam<HitCase> {};

// Worked row, SecondHeadshotInARowTriples: a headshot doubles damage 3 to 6 health; the bonus goes
// from 1 to 2, which makes the multiplier 3, so the score is 6 x 3 = 18. From a bonus of 0 the
// same shot ends at bonus 1 and multiplier 1, and scores 6.
TEST_P(HitTable, OneBulletReachingAnEnemy) {
  const HitCase& c = GetParam();
  HitFloor w;
  BaseEnemy* enemy = w.Spawn(c.templ);
  ASSERT_NE(enemy, nullptr);
  enemy->Health = c.health;
  w.points->HeadshotBonus = c.bonusBefore;
  // Slot 1 is the helmet and slot 0 the body armour. The index is used without a size check, so a
  // template added to the table needs both slots, even if they are empty.
  const size_t slot = c.zone == Zone::HEAD ? 1 : 0;
  BaseArmor* piece = enemy->Armors[slot].get();
  // HitCount counts down the points that are left, so the loss is the earlier value minus the
  // later one.
  const int pointsBefore = piece ? piece->HitCount : 0;

  // The returned Ref tests false once its object is destroyed, which is how the last check sees
  // the removal.
  const Ref<GameObject> bullet = w.HitZone(*enemy, c.zone, c.damage);

  EXPECT_FLOAT_EQ(enemy->Health, c.health - c.healthLoss);
  if (piece) {
    EXPECT_EQ(pointsBefore - piece->HitCount, c.armorLoss);
  }
  EXPECT_EQ(w.points->Score, c.score);
  EXPECT_EQ(w.points->HeadshotBonus, c.bonusAfter);
  EXPECT_EQ(enemy->isDead, c.dead);
  EXPECT_EQ(EffectsMade(*w.watch), c.effects);
  const std::vector<std::string> playing = w.PlayingClips();
  // Comparing the whole list also proves that no second clip is playing.
  EXPECT_EQ(playing, std::vector<std::string>{c.sound});
  EXPECT_FALSE(bullet) << "the bullet is removed";
}

// m is the multiplier after this hit's bonus update: bonus + 1 from a bonus of 2 on, else 1. Walkers are
// melee enemies, whose death shows two die effects; a gunman shows one. (The boss's own hits are in
// BossTest.)
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Enemies, HitTable,
    testing::Values(
        //       name                                 template              hp  zone        d  bonus  -hp -arm score bonus' dead
        HitCase{"BodyArmourAbsorbs",                 "EnemyWalkerArmored", 5, Zone::BODY, 2, 1,     0,  2,  0,    1,     false,
                {"CreateBodyArmorHit"}, "ArmorHit"},
        HitCase{"HelmetAbsorbsTheSinglePoints",      "EnemyWalkerHelmet",  5, Zone::HEAD, 1, 1,     0,  1,  0,    1,     false,
                {"CreateBodyArmorHit"}, "ArmorHit"},
        HitCase{"BodyHitSurvived",                   "EnemyWalker",        5, Zone::BODY, 2, 3,     2,  0,  2,    0,     false,
                {}, "BodyHit"},
        HitCase{"BodyHitKills",                      "EnemyWalker",        2, Zone::BODY, 2, 0,     2,  0,  2,    0,     true,
                {"CreateHitNormal", "CreateDie_1", "CreateDie_1"}, "BodyHit"},
        HitCase{"FirstHeadshotScoresDoubleDamage",   "EnemyWalker",        9, Zone::HEAD, 3, 0,     6,  0,  6,    1,     false,
                {"CreateHeadshot"}, "HeadHit"},
        HitCase{"SecondHeadshotInARowTriples",       "EnemyWalker",        9, Zone::HEAD, 3, 1,     6,  0,  18,   2,     false,
                {"CreateHeadshot"}, "HeadHit"},
        HitCase{"HeadshotKillsWithCoins",            "EnemyWalker",        6, Zone::HEAD, 3, 2,     6,  0,  24,   3,     true,
                {"CreateHeadshot", "CreateCoin", "CreateHitNormal", "CreateDie_1", "CreateDie_1"}, "HeadHit"},
        HitCase{"BodyHitAfterAStreakScoresPlainDamage", "EnemyWalker",     9, Zone::BODY, 3, 4,     3,  0,  3,    0,     false,
                {}, "BodyHit"},
        HitCase{"GunmanKillShowsOneDieEffect",       "EnemyGunman",        2, Zone::BODY, 2, 0,     2,  0,  2,    0,     true,
                {"CreateHitNormal", "CreateDie_1"}, "BodyHit"}),
    [](const testing::TestParamInfo<HitCase>& info) { return std::string(info.param.name); });
// clang-format on

TEST(BaseEnemyHits, HelmetOfFiveTakesTwoHeadshotsOfThreeThenTheThirdHurts) {
  HitFloor w;
  BaseEnemy* enemy = w.Spawn("EnemyWalkerHelmet");
  enemy->Health = 10;
  // Held separately because breaking empties slot 1 while the piece itself still exists and is
  // checked below.
  Ref<BaseArmor> helmet = enemy->Armors[1];
  helmet->HitCount = 5;

  w.HitZone(*enemy, Zone::HEAD, 3);
  EXPECT_EQ(helmet->HitCount, 2);
  EXPECT_TRUE(enemy->Armors[1]);
  EXPECT_FLOAT_EQ(enemy->Health, 10);
  EXPECT_EQ(w.points->Score, 0);
  EXPECT_EQ(w.points->HeadshotBonus, 0);

  // 2 points are left against a damage of 3. The helmet breaks, and the point it could not absorb
  // is not passed on to health.
  w.HitZone(*enemy, Zone::HEAD, 3);
  EXPECT_FALSE(enemy->Armors[1]) << "the broken helmet leaves slot 1";
  EXPECT_EQ(enemy->Armors.size(), 2u) << "the slot is emptied, not removed";
  EXPECT_FLOAT_EQ(enemy->Health, 10);
  EXPECT_TRUE(w.ClipPlaying("ArmorBreak"));
  ASSERT_TRUE(helmet) << "the piece flies for a while";
  EXPECT_FALSE(helmet->GetComponent<Rigidbody2D>()->isKinematic());

  // Hits on the helmet did not raise the bonus, so this is the first headshot of a streak: 3 x 2 =
  // 6 off a health of 10, and 6 points at multiplier 1.
  w.HitZone(*enemy, Zone::HEAD, 3);
  EXPECT_FLOAT_EQ(enemy->Health, 4);
  EXPECT_EQ(w.points->Score, 6);
}

TEST(BaseEnemyHits, EveryHeadshotRestartsTheCameraShakeAndABodyHitDoesNot) {
  HitFloor w;
  CameraShake* shaker = CameraFollow::instance->myShaker.get();
  ASSERT_NE(shaker, nullptr);
  BaseEnemy* enemy = w.Spawn("EnemyWalker");
  enemy->Health = 50;

  w.HitZone(*enemy, Zone::BODY, 1);
  EXPECT_EQ(shaker->shakeDuration, 0);
  // A marker between 0 and the 0.15 of a fresh shake: unchanged it shows that nothing happened,
  // and a larger value shows a restart.
  shaker->shakeDuration = 0.05f;
  enemy->vOnTriggerEnter2D(HitData(nullptr, Zone::HEAD));  // no bullet: ignored
  EXPECT_FLOAT_EQ(shaker->shakeDuration, 0.05f);
  w.HitZone(*enemy, Zone::HEAD, 1);
  // Set to 0.15 in the hit's physics step, then used up by the frames after it.
  EXPECT_GT(shaker->shakeDuration, 0.05f);
  EXPECT_LE(shaker->shakeDuration, 0.15f);
}

TEST(BaseEnemyHits, APieceWhosePointsEqualTheDamageBreaksAndIsThrownAwayFromThePlayer) {
  HitFloor w;
  BaseEnemy* enemy = w.Spawn("EnemyWalkerArmored", -2);
  // Pins the side, because the sign of the throw checked below depends on it.
  ASSERT_EQ(enemy->FacingSign(), 1) << "left of the player, it faces +x";
  Ref<BaseArmor> vest = enemy->Armors[0];
  vest->HitCount = 2;

  w.HitZone(*enemy, Zone::BODY, 2);
  EXPECT_FALSE(enemy->Armors[0]);
  ASSERT_TRUE(vest);
  Rigidbody2D* body = vest->GetComponent<Rigidbody2D>();
  EXPECT_FALSE(body->isKinematic());
  EXPECT_LT(body->velocity().x, 0) << "thrown to -x, away from the player";
  EXPECT_GT(body->velocity().y, 0);
  EXPECT_NE(body->angularVelocity, 0);
  // Health was not set in this test, so 2 is what the enemy was spawned with.
  EXPECT_FLOAT_EQ(enemy->Health, 2) << "the breaking hit does no damage either";

  w.t.StepSeconds(2.05f);
  EXPECT_FALSE(vest) << "a broken piece is removed two seconds later";
  EXPECT_TRUE(enemy->gameObject()->activeSelf());
}

TEST(BaseEnemyHits, HealthReachingExactlyZeroKillsAndOverkillGoesNegative) {
  HitFloor w;
  BaseEnemy* exact = w.Spawn("EnemyWalker", -2);
  // StartHealth is set along with Health because GetHealthPerct divides by it.
  exact->Health = exact->StartHealth = 3;
  w.HitZone(*exact, Zone::BODY, 3);
  EXPECT_TRUE(exact->isDead);
  EXPECT_FLOAT_EQ(exact->GetHealthPerct(), 0);

  BaseEnemy* over = w.Spawn("EnemyWalker", 2);
  over->Health = over->StartHealth = 2;
  // The headshot doubles 5 to 10, so health goes from 2 to -8, and -8 / 2 gives the -4 below.
  // Health is not clamped at zero.
  w.HitZone(*over, Zone::HEAD, 5);
  EXPECT_TRUE(over->isDead);
  EXPECT_FLOAT_EQ(over->GetHealthPerct(), -4);
}

TEST(BaseEnemyHits, ADeadEnemyStillTakesBulletsButNothingHappens) {
  HitFloor w;
  BaseEnemy* enemy = w.Spawn("EnemyWalker");
  enemy->Health = 1;
  w.HitZone(*enemy, Zone::BODY, 1);
  ASSERT_TRUE(enemy->isDead);
  // Taken after the kill, which itself scores and makes effects; from here on neither number may
  // change.
  const int score = w.points->Score;
  const size_t made = w.watch->Seen().size();

  // Straight down through the tumbling body, whichever way it has turned.
  const Vector3 at = enemy->transform().position();
  const Ref<GameObject> bullet = w.Shoot({at.x, at.y + 1.5f}, {0, -75}, 4);
  w.t.StepFrames(3);
  // One entry is the killing bullet and one is this bullet: a dead enemy still records what
  // touches it.
  EXPECT_EQ(enemy->CrashedBullets.size(), 2u);
  EXPECT_FALSE(bullet) << "the bullet is still removed";
  EXPECT_FLOAT_EQ(enemy->Health, 0);
  EXPECT_EQ(w.points->Score, score);
  EXPECT_EQ(w.watch->Seen().size(), made);
  EXPECT_FALSE(w.ClipPlaying("HeadHit"));
}

TEST(BaseEnemyHits, ABulletThroughBothZonesCountsOnce) {
  HitFloor w;
  BaseEnemy* enemy = w.Spawn("EnemyWalker", -2);
  enemy->Health = 20;
  // Straight down through the head and the body zone within one physics step.
  w.Shoot({-2, 1.1f}, {0, -75}, 2);
  w.t.StepFrames(3);
  // The bullet is remembered at its first contact, so its contact with the other zone is dropped.
  EXPECT_EQ(enemy->CrashedBullets.size(), 1u);
  const float loss = 20 - enemy->Health;
  // Either zone may report first: the body costs 2 and the head 2 x 2 = 4. A loss of 6 would mean
  // that both had counted. The score equals the loss either way, as a first headshot has
  // multiplier 1.
  EXPECT_TRUE(loss == 2 || loss == 4) << loss;
  EXPECT_EQ(w.points->Score, static_cast<int>(loss));
}

TEST(BaseEnemyHits, OneBulletCountsOncePerEnemyItTouches) {
  HitFloor w;
  BaseEnemy* first = w.Spawn("EnemyWalker", -2);
  // Both stand on the same spot, so the bullet aimed at the first touches the second in the same
  // flight. The record of bullets is kept per enemy, so each loses 1.
  BaseEnemy* second = w.Spawn("EnemyWalker", -2);
  first->Health = second->Health = 10;
  w.HitZone(*first, Zone::BODY, 1);
  EXPECT_FLOAT_EQ(first->Health, 9);
  EXPECT_FLOAT_EQ(second->Health, 9);
}

TEST(BaseEnemyHits, OnlyPlayerAmmoCounts) {
  HitFloor w;
  BaseEnemy* enemy = w.Spawn("EnemyWalker");
  enemy->Health = 5;
  const Ref<GameObject> stray = w.Shoot({-1.4f, 0}, {-30, 0}, 3);
  // The tag is changed before any frame is stepped, so the contact already sees an enemy bullet.
  stray->tag = "EnemyAmmo";
  w.t.StepFrames(3);
  EXPECT_FLOAT_EQ(enemy->Health, 5);
  EXPECT_TRUE(enemy->CrashedBullets.empty());
  EXPECT_TRUE(stray) << "an enemy bullet is not removed by the enemy";
}

TEST(BaseEnemyHits, ARelayWithoutAnActiveEnemyDropsTheContact) {
  HitFloor w;
  BaseEnemy* enemy = w.Spawn("EnemyWalker");
  enemy->Health = 5;
  auto* relay = enemy->gameObject()->FindInChildren("HeadZone")->GetComponent<ColliderEventHandler>();
  // The head zone passes its contacts on to this object. With no target the enemy never learns of
  // the hit, and the bullet survives because its removal is the enemy's work, not the relay's.
  relay->ObjToSendEvent = nullptr;
  const Ref<GameObject> bullet = w.HitZone(*enemy, Zone::HEAD, 1);
  EXPECT_FLOAT_EQ(enemy->Health, 5);
  EXPECT_TRUE(bullet);
}
}  // namespace
