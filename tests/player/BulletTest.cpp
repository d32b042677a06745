/*
 * Shoots with the bullet factory of a running game scene and steps frames to see what comes out.
 * CreateBullet is called in two forms: one takes a gun's stats and makes its bullets in the frames
 * that follow, the other takes a template and returns the bullet at once. Results are read from
 * CreatedArrows, LiveBullets and each bullet's Rigidbody2D, whose velocity is read after at least
 * one step. Tests that need exact stats pass the text from Burst to Armoury, which puts it in
 * place of guns.json before the scene is built.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <nlohmann/json.hpp>
#include "ArmedGame.h"
#include "platform/core/Mathf.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ParticleSystem.h"
#include "player/AmmoCreator.h"
#include "player/BaseBullet.h"
#include "player/CommonGun.h"
#include "player/Gun.h"
#include "player/GunItem.h"
#include "player/PlayerCreator.h"
#include "player/PlayerMain.h"
#include "player/PlayerWeaponControl.h"
#include "scenes/TemplateRegistry.h"
#include "support/GameUi.h"
#include "support/LogExpectations.h"

namespace {

// Signed, from -180 to 180, so a bullet turned below a level aim gives a negative angle and can be
// compared with a signed sum of turns.
float DegreesOf(Vector2 v) {
  return std::atan2(v.y, v.x) * Mathf::Rad2Deg;
}

// The game scene with its own player and bullet factory; `guns`, when given, is the shipped gun
// catalogue with its first (carried, default) gun replaced.
struct Armoury : ArmedGame {
  // The checks use EXPECT because ASSERT returns from its function and cannot stand in a
  // constructor; a catalogue that does not load is reported here and the test body still runs.
  explicit Armoury(std::string guns = "") : ArmedGame(Replaced(guns)) {
    EXPECT_EQ(error, "");
    EXPECT_NE(ammo, nullptr);
  }
  static std::map<std::string, std::string> Replaced(const std::string& guns) {
    if (guns.empty()) return {};
    return {{"guns.json", guns}};
  }
  const Template* TemplateNamed(const char* name) const { return build->registry->Find(name); }
};

// Counts the shells present at this moment among the root objects, so a test has to ask before
// their lifetime runs out.
int Shells(Armoury& w) {
  int n = 0;
  for (const auto& root : w.t->roots())
    if (root->name == "Shell (Clone)") ++n;
  return n;
}

// The carried gun: damage 2, `bullets` per shot `period` seconds apart, each turned within `distortion`.
std::string Burst(int bullets, float distortion, float period = 0.06f) {
  // Starting from the shipped text keeps every field not set below at a value the loader accepts.
  nlohmann::json guns = nlohmann::json::parse(GameSceneWorld::ShippedFile("guns.json"));
  // A reference, so the edits land in the document that is dumped at the end.
  nlohmann::json& gun = guns["Guns"][0];
  gun["Name"] = "Burst";
  gun["Damage"] = 2;
  gun["BulletCount"] = bullets;
  gun["FirePeriod"] = 1.0;
  gun["DistortionAngle"] = distortion;
  gun["PeriodOfFireTime"] = period;
  return guns.dump();
}

TEST(Bullets, ABurstComesInTheNextFrameThenEverySpacingEachWithShellFlashAndRecoil) {
  Armoury w(Burst(3, 0));
  const GunItem& item = w.guns->Guns[0];
  const double shotAt = Time::time;
  w.ammo->CreateBullet({0, 1, 0}, {1, 0}, item, w.gun(), 65);
  // The call itself makes nothing, not even the first bullet; that one comes with the next step.
  EXPECT_TRUE(w.ammo->CreatedArrows.empty());
  std::vector<double> madeAt;
  for (int i = 0; i < 20; ++i) {
    // Taken before the step, so the inner loop visits just the bullets made in this frame and
    // gives them this frame's time.
    const size_t before = w.ammo->CreatedArrows.size();
    w.Step();
    for (size_t k = before; k < w.ammo->CreatedArrows.size(); ++k) {
      madeAt.push_back(Time::time - shotAt);
      EXPECT_TRUE(w.gun()->GunShot->isPlaying());
      EXPECT_TRUE(w.gun()->IsSequenceRunning("IRecoil"));
    }
  }
  ASSERT_EQ(madeAt.size(), 3u);
  EXPECT_NEAR(madeAt[0], TestScene::kFrameSeconds, 1e-4);
  // Bullet i is due 0.06 * i after the shot, not after the bullet before it, and appears in the
  // first frame at or past that moment. Bullet 2 therefore comes from 0.12 s up to one frame
  // later, and late frames do not add up.
  for (int i = 1; i < 3; ++i) {
    EXPECT_GE(madeAt[size_t(i)], 0.06 * i - 1e-4);
    EXPECT_LT(madeAt[size_t(i)], 0.06 * i + TestScene::kFrameSeconds);
  }
  EXPECT_EQ(Shells(w), 3);
  // Spread 0: every bullet flies exactly along the aim, with the gun's damage.
  for (GameObject* bullet : w.LiveBullets()) {
    const Vector2 v = bullet->GetComponent<Rigidbody2D>()->velocity();
    EXPECT_GT(v.x, 0);
    EXPECT_NEAR(v.y, 0, 1e-4);
    EXPECT_EQ(bullet->GetComponent<BaseBullet>()->Damage, 2);
    EXPECT_EQ(bullet->tag, "PlayerAmmo");
  }
}

TEST(Bullets, TheTurnsOfABurstAddUp) {
  constexpr float kSpread = 6;
  Armoury w(Burst(6, kSpread, 0));
  // The turns are the shot's first six draws: bullet i is turned by the sum of draws 0..i.
  Random::InitState(42);
  // Running sums of the same draws the factory will take: draws of 2, -1 and 3 would give turns of
  // 2, 1 and 4 degrees.
  std::vector<float> expected;
  float sum = 0;
  for (int i = 0; i < 6; ++i) expected.push_back(sum += Random::Range(-kSpread, kSpread));
  // Seeded again so the factory starts from the same first draw. Any other draw between here and
  // the last bullet would shift the sequence.
  Random::InitState(42);
  w.ammo->CreateBullet({0, 1, 0}, {1, 0}, w.guns->Guns[0], nullptr, 65);
  // With a spacing of 0 the six bullets need no waiting time, and three frames are enough for all
  // of them.
  w.Step(3);
  const std::vector<GameObject*> bullets = w.LiveBullets();
  ASSERT_EQ(bullets.size(), 6u);
  for (size_t i = 0; i < bullets.size(); ++i) {
    const float a = DegreesOf(bullets[i]->GetComponent<Rigidbody2D>()->velocity());
    EXPECT_NEAR(a, expected[i], 1e-2) << "bullet " << i;
    // The bound grows with the index because the turns add up: 6 degrees for bullet 0, 36 for
    // bullet 5.
    EXPECT_LE(std::fabs(a), kSpread * float(i + 1) + 1e-3f) << "bullet " << i;
  }
}

TEST(Bullets, ASingleBulletTurnsOnceWithinTheSpread) {
  Armoury w(Burst(1, 4));
  for (int i = 0; i < 20; ++i) w.ammo->CreateBullet({0, 1, 0}, {0, 1}, w.guns->Guns[0], nullptr, 65);
  w.Step(2);
  ASSERT_EQ(w.LiveBullets().size(), 20u);
  // The aim is straight up, which is 90 degrees, so one draw within 4 leaves each bullet between
  // 86 and 94.
  for (GameObject* bullet : w.LiveBullets())
    EXPECT_LE(std::fabs(DegreesOf(bullet->GetComponent<Rigidbody2D>()->velocity()) - 90), 4 + 1e-3f);
}

TEST(Bullets, AGunWithNoBulletsPerShotFiresNothing) {
  Armoury w;
  // The gun content never holds such a gun; the factory still makes nothing of one.
  GunItem empty = w.guns->Guns[0];
  // Changes a copy; the gun in the catalogue keeps its bullet count.
  empty.BulletCount = 0;
  w.ammo->CreateBullet({0, 1, 0}, {1, 0}, empty, nullptr, 65);
  w.Step(5);
  EXPECT_TRUE(w.ammo->CreatedArrows.empty());
}

TEST(Bullets, ABulletIsRotatedByTheUnsignedAngleOfItsDirection) {
  struct Case {
    Vector2 direction;
    float rotation;
  };
  const float d10 = 10 * Mathf::Deg2Rad;
  // Ten degrees above and ten below the level both give 10, so the rotation does not tell up from
  // down. The last case has length 2 and shows that only the direction counts.
  const Case cases[] = {
      {{1, 0}, 0},
      {{-1, 0}, 180},
      {{std::cos(d10), -std::sin(d10)}, 10},
      {{std::cos(d10), std::sin(d10)}, 10},
      {{0, -2}, 90},
  };
  Armoury w;
  const Template* ammo = w.TemplateNamed("BulletPlayer");
  for (const Case& c : cases) {
    GameObject* bullet = w.ammo->CreateBullet(ammo, {0, 1, 0}, c.direction, 65, 1);
    ASSERT_NE(bullet, nullptr);
    EXPECT_NEAR(bullet->transform().localRotation, c.rotation, 1e-3) << c.direction.x << "," << c.direction.y;
  }
}

TEST(Bullets, APushOf65MakesAPlayerBulletCrossTheScreenInAboutHalfASecondAndAnEnemyBulletSlower) {
  Armoury w;
  GameObject* mine = w.ammo->CreateBullet(w.TemplateNamed("BulletPlayer"), {0, 5, 0}, {1, 0}, 65, 1);
  GameObject* theirs = w.ammo->CreateBullet(w.TemplateNamed("BulletEnemy"), {0, 6, 0}, {1, 0}, 75, 1);
  w.Step(2);
  const float fast = mine->GetComponent<Rigidbody2D>()->velocity().x;
  const float slow = theirs->GetComponent<Rigidbody2D>()->velocity().x;
  // A push of 65 gives the player's bullet about 13, and 75 gives the enemy's about 7.5: 0.2 of
  // speed per unit of push against 0.1. The enemy bullet is slower in spite of the larger push.
  EXPECT_NEAR(fast, 13, 0.5f);
  EXPECT_NEAR(slow, 7.5f, 0.5f);
  EXPECT_EQ(theirs->tag, "EnemyAmmo");
}

TEST(Bullets, TheShellComesOutNearerTheCentreAndGoesAfterItsLifetime) {
  Armoury w;
  w.ammo->CreateBullet(w.TemplateNamed("BulletPlayer"), {2, 1, 0}, {1, 0}, 65, 1);
  // CreateBullet returns the bullet, so its shell has to be found by name among the root objects.
  GameObject* shell = nullptr;
  for (const auto& root : w.t->roots())
    if (root->name == "Shell (Clone)") shell = root.get();
  ASSERT_NE(shell, nullptr);
  // The shot starts at x 2 and the shell 1.3 nearer the centre, at 0.7.
  EXPECT_NEAR(shell->transform().position().x, 0.7f, 1e-5);
  // Turns false once the shell is destroyed; the plain pointer must not be used after that.
  Ref<GameObject> alive = shell;
  w.Step(3);
  // Thrown up and back against the shot, spinning.
  Rigidbody2D* body = shell->GetComponent<Rigidbody2D>();
  EXPECT_GT(body->velocity().y, 0);
  EXPECT_LT(body->velocity().x, 0);
  EXPECT_GT(body->angularVelocity, 0);
  w.t.StepSeconds(1.5f);
  EXPECT_FALSE(alive);
}

TEST(Bullets, ABulletLeavesOncePastTheScreenEdge) {
  struct Case {
    float x;
    bool stays;
  };
  // The edge itself still counts as on the screen: 3.6 stays and 3.61 goes, alike on both sides.
  const Case cases[] = {{3.6f, true}, {-3.6f, true}, {3.61f, false}, {-3.61f, false}, {0, true}};
  Armoury w;
  for (const Case& c : cases) {
    // Instantiated without a push, so the bullet is judged where it was put and one frame settles
    // it.
    Ref<GameObject> bullet = Instantiate(*w.TemplateNamed("BulletPlayer"), {c.x, 5, 0}, 0);
    w.Step();
    EXPECT_EQ(bool(bullet), c.stays) << "x " << c.x;
  }
}

TEST(Bullets, SetDamageTakesAnIntAndKeepsTheDamageOtherwise) {
  ExpectLogWarning("SetDamage: the value is not an int; the bullet keeps damage 7");
  Armoury w;
  GameObject* bullet = Instantiate(*w.TemplateNamed("BulletPlayer"), {0, 5, 0}, 0);
  auto* b = bullet->GetComponent<BaseBullet>();
  EXPECT_EQ(b->Damage, 1);
  bullet->SendMessage("SetDamage", 7);
  EXPECT_EQ(b->Damage, 7);
  // A float is not converted: the bullet keeps 7 and does not take 2.
  bullet->SendMessage("SetDamage", 2.5f);
  EXPECT_EQ(b->Damage, 7);
}

TEST(Bullets, AStageChangeDropsTheRestOfABurstAndBulletsInFlightFlyOn) {
  Armoury w(Burst(3, 0, 0.1f));
  w.ammo->CreateBullet({0, 1, 0}, {0, 1}, w.guns->Guns[0], w.gun(), 65);
  w.Step();
  ASSERT_EQ(w.ammo->CreatedArrows.size(), 1u);
  // One bullet is out and the others are due 0.1 and 0.2 s after the shot. The 0.3 s below covers
  // both, so a count still at 1 means they were dropped.
  w.ammo->ResetForStageChange();
  w.t.StepSeconds(0.3f);
  EXPECT_EQ(w.ammo->CreatedArrows.size(), 1u);
  EXPECT_EQ(w.LiveBullets().size(), 1u);
  // The end of a run removes what still flies.
  w.ammo->Reset();
  w.Step();
  EXPECT_TRUE(w.ammo->CreatedArrows.empty());
  EXPECT_TRUE(w.LiveBullets().empty());
}

TEST(Bullets, ADelayedBulletOfAGunThatIsGoneIsStillMadeWithoutFlash) {
  Armoury w(Burst(2, 0, 0.1f));
  w.ammo->CreateBullet({0, 1, 0}, {1, 0}, w.guns->Guns[0], w.gun(), 65);
  w.Step();
  // Takes up gun 0 anew while the second bullet, due at 0.1 s, is still waiting.
  w.weapon().SetGun(0);
  w.t.StepSeconds(0.2f);
  EXPECT_EQ(w.ammo->CreatedArrows.size(), 2u);
  // Asks for the gun carried now, which must not flash for a burst begun with the one before it.
  EXPECT_FALSE(w.gun()->GunShot->isPlaying());
}

TEST(Bullets, TheDamageOfADelayedBulletIsReadWhenItIsMade) {
  Armoury w(Burst(2, 0, 0.1f));
  GunItem& item = w.guns->Guns[0];
  w.ammo->CreateBullet({0, 1, 0}, {1, 0}, item, nullptr, 65);
  w.Step();
  // Written through the reference to the catalogue's own gun after the first bullet was made with
  // 2, so only the second one gets 9.
  item.Damage = 9;
  w.t.StepSeconds(0.2f);
  ASSERT_EQ(w.LiveBullets().size(), 2u);
  EXPECT_EQ(w.LiveBullets()[0]->GetComponent<BaseBullet>()->Damage, 2);
  EXPECT_EQ(w.LiveBullets()[1]->GetComponent<BaseBullet>()->Damage, 9);
}

}  // namespace
