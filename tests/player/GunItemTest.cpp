/*
 * Checks how the level and ownership stored in PlayerPrefs, under keys made from a gun's name,
 * become the stats the gun fires with. Initialize records the authored stats as Start values and
 * applies the stored level; Refresh works the stats out again from those Start values, and
 * IncreaseLevel stores the next level and applies it. CommonGun initialises its player guns when
 * it is created and leaves its enemy guns as authored. The stored keys are the state that guns of
 * one name share.
 */
#include <gtest/gtest.h>

#include "TestGun.h"
#include "platform/core/Log.h"
#include "platform/storage/PlayerPrefs.h"
#include "player/CommonGun.h"
#include "player/GunItem.h"
#include "support/GameUi.h"
#include "support/LogExpectations.h"

namespace {

// A level and the stats it must give to a gun authored with period 1.0, damage 2 and one bullet.
// The steps build on each other: level 1 cuts the period to 0.9, level 2 adds a damage and level 3
// adds a bullet.
struct LevelCase {
  int level;
  float firePeriod;
  int damage;
  int bulletCount;
};

class GunLevels : public ::testing::TestWithParam<LevelCase> {};

TEST_P(GunLevels, StatsFollowTheStoredLevelFromTheAuthoredValues) {
  TestScene t;
  const LevelCase c = GetParam();
  GunItem gun = TestGun("Tester", 2, 1, 1.0f);
  // Stored before Initialize, which reads the level.
  PlayerPrefs::SetInt("Tester_GUN_LEVEL", c.level);
  gun.Initialize();
  EXPECT_FLOAT_EQ(gun.FirePeriod, c.firePeriod);
  EXPECT_EQ(gun.Damage, c.damage);
  EXPECT_EQ(gun.BulletCount, c.bulletCount);
  // Refreshing again never compounds.
  gun.Refresh();
  gun.Refresh();
  // Were each round to start from the current period, Initialize and two refreshes would take it
  // from 0.9 to 0.81 and 0.729.
  EXPECT_FLOAT_EQ(gun.FirePeriod, c.firePeriod);
  EXPECT_EQ(gun.Damage, c.damage);
  EXPECT_EQ(gun.BulletCount, c.bulletCount);
}

INSTANTIATE_TEST_SUITE_P(ZeroToMax, GunLevels,
                         ::testing::Values(LevelCase{0, 1.0f, 2, 1}, LevelCase{1, 0.9f, 2, 1},
                                           LevelCase{2, 0.9f, 3, 1}, LevelCase{3, 0.9f, 3, 2}));

TEST(GunItem, IncreaseLevelStepsUpToMaxThenStoresNothing) {
  TestScene t;
  GunItem gun = TestGun("Stepper", 2, 1, 1.0f);
  gun.Initialize();
  // The last row repeats level 3: the fourth call finds the gun at its maximum and changes
  // nothing.
  const std::vector<LevelCase> expected{{1, 0.9f, 2, 1}, {2, 0.9f, 3, 1}, {3, 0.9f, 3, 2}, {3, 0.9f, 3, 2}};
  for (const LevelCase& c : expected) {
    gun.IncreaseLevel();
    EXPECT_EQ(gun.GetLevel(), c.level);
    // The fallback of -1 tells a key that was never written from a stored level 0.
    EXPECT_EQ(PlayerPrefs::GetInt("Stepper_GUN_LEVEL", -1), c.level);
    EXPECT_FLOAT_EQ(gun.FirePeriod, c.firePeriod);
    EXPECT_EQ(gun.Damage, c.damage);
    EXPECT_EQ(gun.BulletCount, c.bulletCount);
  }
}

TEST(GunItem, InitializeNamesTheUpgradeOfEachStep) {
  TestScene t;
  GunItem gun = TestGun("Named", 1, 1, 0.5f);
  // Filled with one and the same upgrade, so the first two checks below pass only if Initialize
  // writes the steps itself.
  gun.GunUpgrades = {GunUpgrade::EXTRA_ONE_BULLET, GunUpgrade::EXTRA_ONE_BULLET,
                     GunUpgrade::EXTRA_ONE_BULLET};
  gun.Initialize();
  EXPECT_EQ(gun.GunUpgrades[0], GunUpgrade::INCREASE_RELOAD_10_PERCENT);
  EXPECT_EQ(gun.GunUpgrades[1], GunUpgrade::EXTRA_ONE_DAMAGE);
  EXPECT_EQ(gun.GunUpgrades[2], GunUpgrade::EXTRA_ONE_BULLET);
  EXPECT_EQ(gun.StartDamage, 1);
  EXPECT_EQ(gun.StartBulletCount, 1);
  EXPECT_FLOAT_EQ(gun.StartFirePeriod, 0.5f);
}

TEST(GunItem, AStoredLevelOutsideTheRangeReadsAsItsNearestEnd) {
  ExpectLogWarning("GunItem: stored Broken_GUN_LEVEL -4 is outside 0..3; read as 0");
  TestScene t;
  GunItem gun = TestGun("Broken", 2, 1, 1.0f);
  PlayerPrefs::SetInt("Broken_GUN_LEVEL", 9);
  gun.Initialize();
  EXPECT_EQ(gun.GetLevel(), GunItem::MAX_LEVEL);
  // Level 3 adds one bullet to the authored one, so the gun got the stats of the level as read,
  // not of the stored 9.
  EXPECT_EQ(gun.BulletCount, 2);
  ExpectLogWarning("GunItem: stored Broken_GUN_LEVEL 9 is outside 0..3; read as 3");
  // The market can still ask for the next step of the level it reads: none (MAX_LEVEL).
  gun.IncreaseLevel();
  // The nearest end is used for reading only; the stored 9 is not written back as 3.
  EXPECT_EQ(PlayerPrefs::GetInt("Broken_GUN_LEVEL", 0), 9);
  PlayerPrefs::SetInt("Broken_GUN_LEVEL", -4);
  EXPECT_EQ(gun.GetLevel(), 0);
}

struct OwnershipCase {
  bool isDefault;
  int stored;  // -1: no key
  bool owned;
};

TEST(GunItem, OwnershipIsTheDefaultFlagOrAStoredOneExactly) {
  // The default flag wins over a stored 0, and without it exactly 1 means owned: a stored 2 does
  // not count.
  const OwnershipCase cases[] = {
      {.isDefault = true, .stored = -1, .owned = true},   {.isDefault = true, .stored = 0, .owned = true},
      {.isDefault = false, .stored = -1, .owned = false}, {.isDefault = false, .stored = 0, .owned = false},
      {.isDefault = false, .stored = 1, .owned = true},   {.isDefault = false, .stored = 2, .owned = false},
  };
  for (const OwnershipCase& c : cases) {
    TestScene t;
    GunItem gun = TestGun("Owned", 1, 1, 0.5f);
    gun.isDefault = c.isDefault;
    if (c.stored >= 0) PlayerPrefs::SetInt("GUN_OwnedIS_UNLOCKED", c.stored);
    EXPECT_EQ(gun.isUnlocked(), c.owned) << "default " << c.isDefault << ", stored " << c.stored;
  }
}

TEST(GunItem, KeysAreBuiltFromTheNameAndGunsOfOneNameShareThem) {
  TestScene t;
  GunItem first = TestGun("Twin", 2, 1, 1.0f);
  GunItem second = TestGun("Twin", 5, 3, 2.0f);
  // A default gun is owned whatever is stored, which would hide whether the unlock of the first
  // gun reaches the second.
  first.isDefault = second.isDefault = false;
  first.Initialize();
  second.Initialize();
  first.Unlock();
  EXPECT_EQ(PlayerPrefs::GetInt("GUN_TwinIS_UNLOCKED", 0), 1);
  EXPECT_TRUE(second.isUnlocked());
  first.IncreaseLevel();
  first.IncreaseLevel();
  EXPECT_EQ(PlayerPrefs::GetInt("Twin_GUN_LEVEL", 0), 2);
  EXPECT_EQ(second.GetLevel(), 2);
  // GetLevel sees the shared key at once, but the stats of this copy change only when it is
  // refreshed. Level 2 then gives 5 + 1 = 6 damage and a period of 2.0 * 0.9 = 1.8.
  second.Refresh();
  EXPECT_EQ(second.Damage, 6);
  EXPECT_FLOAT_EQ(second.FirePeriod, 1.8f);
}

TEST(CommonGun, InitialisesThePlayerGunsButNotTheEnemyGuns) {
  TestScene t;
  // Both lists below hold a gun of this name, so only the treatment of the lists can make their
  // stats differ.
  PlayerPrefs::SetInt("Shared_GUN_LEVEL", 3);
  std::vector<GunItem> player{TestGun("Shared", 2, 1, 1.0f)};
  std::vector<GunItem> enemy{TestGun("Shared", 2, 1, 1.0f)};
  auto* catalogue = t->CreateObject("Managers")->AddComponent<CommonGun>(player, enemy, nullptr, nullptr);
  EXPECT_EQ(CommonGun::instance, catalogue);
  EXPECT_EQ(catalogue->Guns[0].BulletCount, 2);
  EXPECT_EQ(catalogue->Guns[0].Damage, 3);
  EXPECT_EQ(catalogue->EnemyGuns[0].BulletCount, 1);
  EXPECT_EQ(catalogue->EnemyGuns[0].Damage, 2);
  EXPECT_FLOAT_EQ(catalogue->EnemyGuns[0].FirePeriod, 1.0f);
  // Index 1 is one past the end of a list of one: the answer is null, along with a logged error.
  EXPECT_EQ(catalogue->FindGun(1), nullptr);
  ExpectLogError("CommonGun: no gun 1 in Guns (1 guns)");
}

TEST(CommonGun, TheAuthoredCatalogueHasTwoPagesOfDistinctGunsTheFirstOwned) {
  GameUi w;
  const CommonGun& guns = *CommonGun::instance;
  const std::vector<GunItem>& list = guns.Guns;
  ASSERT_GE(list.size(), 18u);
  // Whole pages only, at nine guns a page.
  EXPECT_EQ(list.size() % 9, 0u);
  EXPECT_TRUE(list[0].isDefault);
  for (size_t i = 0; i < list.size(); ++i) {
    EXPECT_NE(list[i].prfGun, nullptr) << list[i].Name;
    EXPECT_NE(list[i].prfAmmo, nullptr) << list[i].Name;
    EXPECT_NE(list[i].SoundEffectId, nullptr) << list[i].Name;
    EXPECT_NE(list[i].Icon, nullptr) << list[i].Name;
    // Compares each gun with those before it, so every pair is seen once.
    for (size_t j = 0; j < i; ++j) {
      EXPECT_NE(list[i].Name, list[j].Name);
      // Two guns count as alike only when all four stats are equal; one different value is enough
      // to tell them apart.
      const bool sameStats = list[i].Damage == list[j].Damage && list[i].BulletCount == list[j].BulletCount &&
                             list[i].FirePeriod == list[j].FirePeriod &&
                             list[i].DistortionAngle == list[j].DistortionAngle;
      EXPECT_FALSE(sameStats) << list[i].Name << " fires like " << list[j].Name;
    }
  }
  EXPECT_FALSE(guns.EnemyGuns.empty());
}

}  // namespace
