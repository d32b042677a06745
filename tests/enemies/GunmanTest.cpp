/*
 * Follows gunmen from their approach through the stop to their volleys, and checks what halts the
 * shooting: a state outside play, a pause, their death or a missing gun. GunWorld puts the real
 * player on a quiet floor, and BulletTimes steps frame by frame to note when bullets appear, so
 * the rhythm is measured from the bullets themselves. Tests that need a certain rhythm set the
 * shared FireDelayAfterStop before making the gunman, because it is read when the gunman becomes
 * active.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "enemies/CommonVariables.h"
#include "enemies/EnemyMissile.h"
#include "gameflow/GameStateManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody2D.h"
#include "player/AmmoCreator.h"
#include "player/CommonGun.h"
#include "player/Gun.h"
#include "player/PlayerOutfitController.h"
#include "support/EnemyFloor.h"
#include "support/LogExpectations.h"

namespace {

struct GunmanProbe : EnemyMissile {
  static bool FireStarted(const EnemyMissile& g) { return static_cast<const GunmanProbe&>(g).isFireStarted; }
  static float Delay(const EnemyMissile& g) { return static_cast<const GunmanProbe&>(g).FireDelayAfterStop; }
};

// The game's own player on a quiet floor. Unless it stands in the line, the player is lifted three units
// above the floor (the gunmen only look at its x), so the volleys fly beneath it and keep coming.
struct GunWorld {
  explicit GunWorld(bool playerInTheLine = false) {
    if (!playerInTheLine) w.player->transform().localPosition.y += 3;
  }
  EnemyMissile* Gunman(const char* templ, float x) { return w.SpawnAs<EnemyMissile>(templ, x, 0.8f); }
  std::vector<GameObject*> EnemyBullets() const {
    std::vector<GameObject*> out;
    // The list can hold Refs to bullets that are gone, so each is tested before its tag is read.
    for (const Ref<GameObject>& b : AmmoCreator::instance->CreatedArrows)
      if (b && b->CompareTag("EnemyAmmo")) out.push_back(b.get());
    return out;
  }
  std::set<const GameObject*> Live() const {
    std::set<const GameObject*> out;
    for (const Ref<GameObject>& b : AmmoCreator::instance->CreatedArrows)
      if (b) out.insert(b.get());
    return out;
  }
  // The game time of every bullet made, stepping frame by frame for `seconds`.
  std::vector<double> BulletTimes(float seconds) {
    // A bullet is new when it was not there after the frame before (the factory's list drops the gone).
    std::vector<double> times;
    std::set<const GameObject*> there = Live();
    // One frame is 1/60 s, so 0.6 seconds are 36 frames; a fraction of a frame is cut off.
    const int frames = static_cast<int>(seconds * 60);
    for (int i = 0; i < frames; ++i) {
      w.t.StepFrames(1);
      std::set<const GameObject*> now = Live();
      // Bullets that appear in the same frame each add an entry, with equal times.
      for (const GameObject* b : now)
        if (!there.count(b)) times.push_back(Time::time);
      there = std::move(now);
    }
    return times;
  }
  EnemyFloor w;
};

struct ApproachCase {
  float startX;
  bool walks;
};

TEST(GunmanApproach, WalksAtItsSpeedUntilItIsItsStopDistanceFromThePlayerOrLess) {
  // The stop distance is 3 and counts as reached when equal: 4.2 on either side has to walk, while
  // 3.0 stops at once.
  const ApproachCase cases[] = {{4.2f, true}, {-4.2f, true}, {3.0f, false}, {-2.0f, false}};
  for (const ApproachCase& c : cases) {
    SCOPED_TRACE(c.startX);
    GunWorld g;
    EnemyMissile* gunman = g.Gunman("EnemyGunman", c.startX);
    ASSERT_FLOAT_EQ(gunman->StopDistanceToPlayer, 3);
    EXPECT_EQ(GunmanProbe::FireStarted(*gunman), !c.walks) << "within reach it stops in its first frame";
    if (c.walks) {
      const float x = gunman->transform().position().x;
      g.w.t.StepSeconds(0.25f);
      // At 2 units per second a quarter of a second covers 0.5 units, give or take one frame's
      // step.
      EXPECT_NEAR(std::abs(x - gunman->transform().position().x), 2 * 0.25f, 2.0f / 60) << "StartSpeed 2";
      // From 4.2 to 3 are 1.2 units, about 36 frames, so the limit of 120 leaves ample room.
      ASSERT_TRUE(g.w.t.StepUntil([&] { return GunmanProbe::FireStarted(*gunman); }, 120));
    }
    const float stopped = gunman->transform().position().x;
    EXPECT_LE(std::abs(stopped), 3);
    if (c.walks) {
      // The gunman checks once a step and can overshoot the distance by at most one step, 2/60 or
      // about 0.033 units.
      EXPECT_GT(std::abs(stopped), 3 - 2.0f / 60 - 1e-4f) << "at the first step within reach";
    }
    EXPECT_TRUE(gunman->IsSequenceRunning("IFire"));
    g.w.t.StepSeconds(1);
    EXPECT_FLOAT_EQ(gunman->transform().position().x, stopped) << "it never walks again";
    const auto walk = CommonVariables::EnemyAnimWalkingKeys[static_cast<size_t>(gunman->AnimWalkKey)];
    EXPECT_FALSE(gunman->GetComponent<Animator>()->GetBool(walk));
  }
}

TEST(GunmanVolleys, TheFirstComesTheSharedDelayAfterTheStopThenEveryOneAndAQuarterOfIt) {
  for (float delay : {1.3f, 1.0f}) {
    SCOPED_TRACE(delay);
    GunWorld g;
    CommonVariables::FireDelayAfterStop = delay;
    EnemyMissile* gunman = g.Gunman("EnemyGunman", -3);  // stops in its first frame
    EXPECT_FLOAT_EQ(GunmanProbe::Delay(*gunman), delay);
    CommonVariables::FireDelayAfterStop = 2;  // read once, when it became active
    const double stop = Time::time;
    // Long enough for four volleys and too short for a fifth. With a delay of 1 they fall due at
    // 1, 2.25, 3.5 and 4.75 s, the window closes at 4.85 s, and the fifth would come at 6 s.
    const std::vector<double> times = g.BulletTimes(delay + 3 * 1.25f * delay + 0.1f);
    ASSERT_EQ(times.size(), 4u) << "the pistol fires one bullet a volley";
    // The bullet of a volley appears a frame after the volley (the bullet factory's own wait).
    EXPECT_NEAR(times[0] - stop, delay, 2.5 / 60);
    for (size_t i = 1; i < times.size(); ++i) EXPECT_NEAR(times[i] - times[i - 1], 1.25 * delay, 1.5 / 60);
  }
}

TEST(GunmanVolleys, BulletsFlyAlongTheGunTowardThePlayerTaggedAsEnemyAmmoWithTheGunsCountAndSpacing) {
  GunWorld g;
  CommonVariables::FireDelayAfterStop = 1;
  EnemyMissile* gunman = g.Gunman("EnemyGunmanSmg", 2.5f);
  ASSERT_NE(gunman->myGun.get(), nullptr);
  EXPECT_EQ(gunman->myGun->transform().parent(), &gunman->WeaponParents->transform());
  // With a delay of 1 the burst starts at about 1 s and ends near 1.2 s; the next volley, due at
  // 2.25 s, lies outside the 1.4 s.
  const std::vector<double> times = g.BulletTimes(1.4f);
  ASSERT_EQ(times.size(), 3u) << "the enemy SMG fires three bullets a volley";
  EXPECT_NEAR(times[1] - times[0], 0.1, 1.5 / 60);
  EXPECT_NEAR(times[2] - times[1], 0.1, 1.5 / 60);
  // Two more frames, so that the last bullet is also under way when its velocity is read.
  g.w.t.StepFrames(2);
  for (GameObject* bullet : g.EnemyBullets()) {
    EXPECT_LT(bullet->GetComponent<Rigidbody2D>()->velocity().x, 0) << "toward the player, on the left";
    EXPECT_NEAR(bullet->transform().position().y, gunman->myGun->MuzzlePosition().y, 0.3f);
  }
}

TEST(GunmanVolleys, NoApproachNorShootingOutsidePlayAndAVolleyDueThenEndsTheShooting) {
  GunWorld g;
  GameStateManager::GAME_STATE = GameState::MENU;
  EnemyMissile* gunman = g.Gunman("EnemyGunman", 4.2f);
  g.w.t.StepSeconds(1);
  EXPECT_FLOAT_EQ(gunman->transform().position().x, 4.2f);
  EXPECT_FALSE(GunmanProbe::FireStarted(*gunman));

  GameStateManager::GAME_STATE = GameState::GAME;
  ASSERT_TRUE(g.w.t.StepUntil([&] { return GunmanProbe::FireStarted(*gunman); }, 120));
  GameStateManager::GAME_STATE = GameState::FINISHING;  // the player died
  // The first volley falls due within this time, finds the game outside play and ends the sequence
  // instead of waiting.
  g.w.t.StepSeconds(1.5f);
  EXPECT_FALSE(gunman->IsSequenceRunning("IFire"));
  // Going back to play must not revive the shooting; three seconds would have room for a volley.
  GameStateManager::GAME_STATE = GameState::GAME;
  g.w.t.StepSeconds(3);
  EXPECT_TRUE(g.EnemyBullets().empty()) << "the shooting ended for good";
}

TEST(GunmanVolleys, APausedGunmanKeepsItsRhythm) {
  GunWorld g;
  CommonVariables::FireDelayAfterStop = 1;
  g.Gunman("EnemyGunman", -3);
  const double stop = Time::time;
  // Half of the delay passes before the pause. The 0.6 s after the resume bring the total to 1.1
  // s, enough for the first volley at 1 s and too early for the second at 2.25 s.
  g.w.t.StepSeconds(0.5f);
  ASSERT_TRUE(g.w.Click("btnPause"));
  // Longer than the whole delay, so a gunman that kept counting would fire during the pause or
  // right after it.
  g.w.t.StepSeconds(3);
  ASSERT_EQ(GameStateManager::GAME_STATE, GameState::PAUSE);
  EXPECT_TRUE(g.EnemyBullets().empty());
  ASSERT_TRUE(g.w.Click("btnResume"));
  const std::vector<double> times = g.BulletTimes(0.6f);
  ASSERT_EQ(times.size(), 1u);
  EXPECT_NEAR(times[0] - stop, 1, 2.5 / 60) << "the paused seconds do not count";
}

TEST(GunmanVolleys, AVolleyThatReachesTheArmouredPlayerKnocksOffAPiece) {
  GunWorld g(true);
  CommonVariables::FireDelayAfterStop = 1;
  g.Gunman("EnemyGunman", 3);
  PlayerOutfitController& outfit = *g.w.player->myOutfit;
  // The wait ends when the first armour piece is lost. The limit of 150 frames is 2.5 s, for a
  // volley due after 1 s.
  ASSERT_TRUE(g.w.t.StepUntil([&] { return outfit.armorCount < 2; }, 150));
  // The armour takes the hit in the player's place.
  EXPECT_FALSE(g.w.player->isDead);
  g.w.t.StepFrames(5);
  EXPECT_TRUE(g.EnemyBullets().empty()) << "the bullet is gone";
}

TEST(GunmanVolleys, ADeadGunmanFallsWithItsGunAndFiresNoMore) {
  GunWorld g;
  CommonVariables::FireDelayAfterStop = 1;
  EnemyMissile* gunman = g.Gunman("EnemyGunman", -3);
  // A Ref, so that the gun's survival can be asked after its owner has died.
  Ref<Gun> gun = gunman->myGun;
  g.w.t.StepSeconds(0.5f);
  gunman->DieDirect();
  // This brings the clock to 1.4 s, past the first volley that a living gunman would have fired at
  // 1 s.
  g.w.t.StepSeconds(0.9f);
  ASSERT_TRUE(gun);
  EXPECT_EQ(gun->transform().parent(), &gunman->WeaponParents->transform()) << "still in its hand";
  EXPECT_TRUE(g.EnemyBullets().empty());
}

TEST(GunmanGun, AnIdOutsideTheEnemyGunsLeavesTheGunmanUnarmedWithAClearMessage) {
  ExpectLogError("CommonGun: no gun 17 in EnemyGuns (4 guns)");
  GunWorld g;
  // Made through the factory and not with Gunman(), which returns after the first active frame.
  // The id has to be changed before that frame, when the gun is looked up.
  GameObject* object = EnemyCreator::instance->CreateEnemy(g.w.TemplateNamed("EnemyGunman"), {-3, 0.8f});
  object->GetComponent<EnemyMissile>()->GunId = 17;
  // Time enough for an armed gunman to fire, so the empty bullet list below means something.
  g.w.t.StepSeconds(3);
  EXPECT_EQ(object->GetComponent<EnemyMissile>()->myGun.get(), nullptr);
  EXPECT_TRUE(g.EnemyBullets().empty());
  ExpectLogError("EnemyMissile: \"EnemyGunman (Clone)\" stays unarmed: GunId 17 is not an enemy gun");
}

}  // namespace
