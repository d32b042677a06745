/*
 * Shoots a spawned walker and reads the particle list of the one Splatter instance to check what
 * hits and kills throw. The first test follows the particles from the throw to the floor and on to
 * their removal; the second covers the reduced-motion setting and the game's shared random engine.
 * The setting is read from the preferences, so a test that wants particles writes 0 to it after
 * the EnemyFloor is built.
 */
#include <gtest/gtest.h>

#include <random>

#include "enemies/BaseEnemy.h"
#include "enemies/Splatter.h"
#include "platform/core/Random.h"
#include "platform/storage/PlayerPrefs.h"
#include "support/EnemyFloor.h"

namespace {

using Zone = HitData::eType;

size_t Count(bool chips) {
  size_t n = 0;
  for (const Splatter::Particle& p : Splatter::instance->particles()) n += p.chip == chips;
  return n;
}

TEST(Splatter, HitsAndKillsThrowBloodAndChipsThatLandOnThePlayersFloorAndFade) {
  EnemyFloor w;
  PlayerPrefs::SetInt("PREF_REDUCED_MOTION", 0);
  ASSERT_NE(Splatter::instance, nullptr);
  BaseEnemy* walker = w.Spawn("EnemyWalker", -2.5f);
  ASSERT_NE(walker, nullptr);
  walker->Health = 3;

  w.HitZone(*walker, Zone::BODY, 1);
  ASSERT_FALSE(walker->isDead);
  EXPECT_EQ(Count(false), static_cast<size_t>(Splatter::kHitDrops)) << "a survived hit bleeds";
  EXPECT_EQ(Count(true), 0u);
  // Thrown onward, away from the player (who stands right of the walker).
  float onward = 0;
  for (const Splatter::Particle& p : Splatter::instance->particles()) onward += p.velocity.x;
  EXPECT_LT(onward, 0);

  w.HitZone(*walker, Zone::HEAD, 1);
  ASSERT_TRUE(walker->isDead);
  // The list still holds the first hit's drops, so the kill's drops are counted on top of them.
  EXPECT_GE(Count(false), static_cast<size_t>(Splatter::kHitDrops + Splatter::kKillDrops));
  EXPECT_EQ(Count(true), static_cast<size_t>(Splatter::kKillChips)) << "a kill throws chips too";

  // Everything comes down on the floor the player stands on (height 0), and lies there.
  w.t.StepSeconds(1.5f);
  ASSERT_FALSE(Splatter::instance->particles().empty());
  for (const Splatter::Particle& p : Splatter::instance->particles()) {
    EXPECT_GE(p.lying, 0) << "still flying at " << p.position.y;
    EXPECT_FLOAT_EQ(p.position.y, 0);
  }
  // Every particle is already down, so one full lying time is enough for even the last to go.
  w.t.StepSeconds(Splatter::kLieSeconds);
  EXPECT_TRUE(Splatter::instance->particles().empty()) << "and fades away";
}

TEST(Splatter, ReducedMotionThrowsNothingAndTheGamesOwnRandomStreamIsNeverDrawn) {
  EnemyFloor w;  // its store has reduced motion on
  BaseEnemy* walker = w.Spawn("EnemyWalker", -2.5f);
  ASSERT_NE(walker, nullptr);
  w.HitZone(*walker, Zone::BODY, 100);
  ASSERT_TRUE(walker->isDead);
  EXPECT_TRUE(Splatter::instance->particles().empty());

  PlayerPrefs::SetInt("PREF_REDUCED_MOTION", 0);
  // Two engines compare equal only when their whole state matches, so a single draw by the
  // splatter would show. The check for particles matters too: had nothing been thrown, an
  // untouched engine would prove nothing.
  const std::mt19937_64 before = Random::engine();
  Splatter::instance->Kill({0, 1}, 1, 0);
  Splatter::instance->ArmorHit({0, 1}, -1, 0, Color(0.5f, 0.5f, 0.5f, 1));
  EXPECT_FALSE(Splatter::instance->particles().empty());
  EXPECT_TRUE(Random::engine() == before) << "the game's draws stay the game's";
}

}  // namespace
