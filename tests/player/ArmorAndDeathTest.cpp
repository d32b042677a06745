#include <gtest/gtest.h>

#include "QuietRun.h"
#include "enemies/BaseArmor.h"
#include "enemies/BaseEnemy.h"
#include "enemies/EffectCreator.h"
#include "enemies/EnemyCreator.h"
#include "gameflow/GameStateManager.h"
#include "levels/LevelController.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "player/AmmoCreator.h"
#include "player/CameraFollow.h"
#include "player/CommonGun.h"
#include "player/GameMenuControl.h"
#include "player/Gun.h"
#include "player/PlayerCreator.h"
#include "player/PlayerMain.h"
#include "player/PlayerOutfitController.h"
#include "player/PlayerWeaponControl.h"
#include "scenes/BulletTemplates.h"
#include "scenes/TemplateRegistry.h"
#include "support/EffectWatch.h"
#include "support/LogExpectations.h"

namespace {

Rigidbody2D* BodyOf(const Ref<GameObject>& piece) {
  return piece ? piece->GetComponent<Rigidbody2D>() : nullptr;
}

// The game scene's own player on the first floor of a quiet tower, wearing the shipped outfit (helmet
// and body armour), with a watch on the effects made from here on.
struct Target : QuietRun {
  Target() {
    watch = t->CreateObject("EffectWatch")->AddComponent<EffectWatch>();
    watch->Forget();
  }
  static PlayerOutfitController& outfit() { return *player()->myOutfit; }
  // A walker made by the enemy factory standing on the player's floor, `dx` from the player.
  BaseEnemy* MakeEnemy(float dx) {
    const Template* walker = build->registry->Find("EnemyWalker");
    const float lowest = std::fabs(walker->Proto<BaseEnemy>()->LowestPointY());
    const Vector3 floor = level()->ActiveStageScript->InstantiatePosition->transform().position();
    GameObject* made = EnemyCreator::instance->CreateEnemy(*walker, {at().x + dx, floor.y + lowest});
    return made ? made->GetComponent<BaseEnemy>() : nullptr;
  }
  // An enemy bullet made by the bullet factory at (dx, dy) from the player's position, not moving.
  GameObject* MakeEnemyBulletAt(float dx, float dy) {
    const Template* bullet = build->registry->Find(BulletTemplateNames::kEnemyBullet);
    return ammo->CreateBullet(bullet, {at().x + dx, at().y + dy, 0}, {1, 0}, 0, 1);
  }
  EffectWatch* watch = nullptr;
};

bool KnockedOff(const Ref<GameObject>& piece) {
  Rigidbody2D* body = BodyOf(piece);
  return body == nullptr || !body->isKinematic();
}

// Enemy bullets reach the player at these times (seconds from the first); what each one finds.
TEST(Armor, HitsInsideTheBreakingWindowCostNothingAndEveryBulletIsRemoved) {
  Target w;
  PlayerOutfitController& outfit = w.outfit();
  ASSERT_TRUE(outfit.isArmorOn);
  EXPECT_EQ(outfit.armorCount, 2);
  const Ref<GameObject> helmet = outfit.objHelmet;
  const Ref<GameObject> vest = outfit.objBodyArmor;

  struct Arrival {
    float at;
    int armorLeft;
    bool helmetOff;
    bool vestOff;
  };
  // The first knocks off the helmet; the next two fall inside its 0.25 s window; the fourth takes the
  // body armour.
  const Arrival arrivals[] = {
      {.at = 0, .armorLeft = 1, .helmetOff = true, .vestOff = false},
      {.at = 0.1f, .armorLeft = 1, .helmetOff = true, .vestOff = false},
      {.at = 0.2f, .armorLeft = 1, .helmetOff = true, .vestOff = false},
      {.at = 0.3f, .armorLeft = 0, .helmetOff = true, .vestOff = true},
  };
  const double start = Time::time;
  for (const Arrival& a : arrivals) {
    while (Time::time - start + 1e-4 < a.at) w.Step();
    Ref<GameObject> bullet = w.MakeEnemyBulletAt(0.05f, 0.51f);
    w.Step(2);
    EXPECT_FALSE(bullet) << "bullet at " << a.at;
    EXPECT_EQ(outfit.armorCount, a.armorLeft) << "bullet at " << a.at;
    EXPECT_EQ(KnockedOff(helmet), a.helmetOff) << "bullet at " << a.at;
    EXPECT_EQ(KnockedOff(vest), a.vestOff) << "bullet at " << a.at;
    EXPECT_FALSE(w.player()->isDead);
  }
  EXPECT_EQ(w.watch->Count("CreateBodyArmorHit"), 2 * 2);  // the player's and the piece's own
  // Inside the last window the armour still absorbs; after it the next hit kills.
  EXPECT_TRUE(outfit.isArmorOn);
  Ref<GameObject> absorbed = w.MakeEnemyBulletAt(0.05f, 0.51f);
  w.Step(2);
  EXPECT_FALSE(absorbed);
  EXPECT_FALSE(w.player()->isDead);
  w.StepSeconds(0.25f);
  EXPECT_FALSE(outfit.isArmorOn);
  Ref<GameObject> fatal = w.MakeEnemyBulletAt(0.05f, 0.51f);
  w.Step(2);
  EXPECT_FALSE(fatal);
  EXPECT_TRUE(w.player()->isDead);
  // Knocked-off pieces fly away and are gone two seconds later.
  w.StepSeconds(2);
  EXPECT_FALSE(helmet);
  EXPECT_FALSE(vest);
}

TEST(Armor, ThePieceIsThrownAwayFromTheAttacker) {
  Target w;
  const Ref<GameObject> helmet = w.outfit().objHelmet;
  const float x0 = helmet->transform().position().x;
  // Attacker on the right: the helmet goes left.
  w.outfit().BreakArmors(+1);
  w.StepSeconds(0.3f);
  EXPECT_LT(helmet->transform().position().x, x0);
}

TEST(Contact, WithArmourAnEnemyThatTouchesThePlayerDiesAndAPieceIsLost) {
  Target w;
  BaseEnemy* enemy = w.MakeEnemy(0.3f);
  w.Step(2);
  EXPECT_TRUE(enemy->isDead);
  EXPECT_EQ(w.outfit().armorCount, 1);
  EXPECT_FALSE(w.player()->isDead);
}

TEST(Contact, WithoutArmourTheTouchKillsThePlayerAndTheEnemyLives) {
  Target w;
  w.outfit().isArmorOn = false;
  BaseEnemy* enemy = w.MakeEnemy(0.3f);
  w.Step(2);
  EXPECT_TRUE(w.player()->isDead);
  EXPECT_FALSE(enemy->isDead);
}

TEST(Contact, UntaggedContactsAndPlayerBulletsAreIgnored) {
  Target w;
  Ref<GameObject> mine = w.ammo->CreateBullet(w.build->registry->Find(BulletTemplateNames::kPlayerBullet),
                                              w.at() + Vector3{0, 0.51f, 0}, {1, 0}, 0, 1);
  w.Step(2);
  EXPECT_TRUE(mine);
  EXPECT_EQ(w.outfit().armorCount, 2);
  EXPECT_FALSE(w.player()->isDead);
}

struct SideCase {
  float enemyX;
  float spin;  // sign of the death spin
};

TEST(Death, TheSpinFollowsTheSideAndAnEqualXCountsAsTheLeft) {
  const SideCase cases[] = {{0, +1}, {-0.2f, +1}, {0.2f, -1}};
  for (const SideCase& c : cases) {
    Target w;
    w.outfit().isArmorOn = false;
    w.MakeEnemy(c.enemyX);
    w.Step(3);
    ASSERT_TRUE(w.player()->isDead) << "enemy at " << c.enemyX;
    Rigidbody2D* body = w.player()->myRigidbody.get();
    EXPECT_FALSE(body->isKinematic());
    EXPECT_FLOAT_EQ(body->gravityScale, 1);
    EXPECT_TRUE(w.player()->myCollider->isTrigger);
    EXPECT_GT(body->angularVelocity * c.spin, 0) << "enemy at " << c.enemyX;
  }
}

TEST(Death, TwoFatalContactsInOneFrameMakeOneDeath) {
  Target w;
  w.outfit().isArmorOn = false;
  Ref<GameObject> a = w.MakeEnemyBulletAt(-0.05f, 0.51f);
  Ref<GameObject> b = w.MakeEnemyBulletAt(0.05f, 0.31f);
  w.Step(2);
  EXPECT_TRUE(w.player()->isDead);
  EXPECT_FALSE(a);
  EXPECT_FALSE(b);
  EXPECT_EQ(w.watch->Count("CreateHitBoss"), 1);
  EXPECT_EQ(w.player()->runningSequenceCount(), 1);
  EXPECT_FALSE(w.hud->isDeadEffectEnabled);
  ASSERT_FALSE(w.watch->Seen().empty());
  const EffectWatch::Made& hit = w.watch->Seen().front();
  EXPECT_EQ(hit.operation, "CreateHitBoss");
  EXPECT_FLOAT_EQ(hit.position.z, PlayerMain::kDieEffectDepth);
}

TEST(Death, TheRunIsFinishingAtOnceAndTheLevelIsLostThreeQuartersOfASecondLater) {
  Target w;
  w.hud->OnDown_RightShot();
  w.Step(10);
  ASSERT_TRUE(w.gun()->DirectionChecker->activeSelf());
  w.ammo->CreateBullet({0, 3, 0}, {0, 1}, w.guns->Guns[2], nullptr, 65);  // a burst on its way
  w.player()->Die(-1);
  EXPECT_EQ(GameStateManager::GAME_STATE, GameState::FINISHING);
  EXPECT_FALSE(w.gun()->DirectionChecker->activeSelf());
  const float aimAtDeath = w.weapon().AimAngle();
  const double diedAt = Time::time;
  const size_t bulletsMade = w.ammo->CreatedArrows.size();
  const float diedAtY = w.at().y;
  while (w.level()->LevelState != LevelController::eLevelState::ENDING && Time::time - diedAt < 2) {
    w.Step();
    // No input while dying: the arm stays as it was.
    EXPECT_FLOAT_EQ(w.weapon().AimAngle(), aimAtDeath);
    EXPECT_LE(w.ammo->CreatedArrows.size(), bulletsMade) << "the rest of the burst is never fired";
  }
  EXPECT_NEAR(Time::time - diedAt, PlayerMain::kDieDelay, TestScene::kFrameSeconds + 1e-4);
  EXPECT_GE(Time::time - diedAt, PlayerMain::kDieDelay - 1e-4);
  EXPECT_TRUE(Log::Contains("Level finished DEFEAT"));
  EXPECT_TRUE(w.ammo->CreatedArrows.empty());
  // The body falls through the floor.
  EXPECT_LT(w.player()->transform().position().y, diedAtY);
  // A second fatal hit changes nothing.
  w.player()->Die(1);
  EXPECT_EQ(w.watch->Count("CreateHitBoss"), 1);
}

TEST(PlayerCreator, ResetReplacesTheDeadPlayerWithAFreshOneTheCameraFollows) {
  Target w;
  CameraFollow* camera = w.camera;
  Ref<PlayerMain> dead = w.player();
  dead->Die(1);
  w.Step();
  PlayerCreator::instance->Reset();
  w.Step();
  EXPECT_FALSE(dead);
  PlayerMain* fresh = w.player();
  ASSERT_NE(fresh, nullptr);
  EXPECT_FALSE(fresh->isDead);
  EXPECT_EQ(fresh->transform().position(), PlayerCreator::kStartPosition);
  EXPECT_EQ(w.outfit().armorCount, 2);
  EXPECT_TRUE(w.outfit().isArmorOn);
  EXPECT_EQ(camera->TargetTransform.get(), fresh->gameObject());
}

TEST(PlayerCreator, WithoutATemplateNoPlayerIsMade) {
  TestScene t;
  auto* creator = t->CreateObject("Managers")->AddComponent<PlayerCreator>();
  t.StepFrames();
  EXPECT_EQ(PlayerCreator::ActivePlayerMain.get(), nullptr);
  ExpectLogError("PlayerCreator: no player template; no player is made");
  creator->Reset();
  t.StepFrames();
  EXPECT_EQ(PlayerCreator::ActivePlayerMain.get(), nullptr) << "nor by the end-of-run reset";
}

}  // namespace
