/*
 * Drives single enemies through spawning, facing, walking, striking and dying, on an EnemyFloor
 * that supplies the scene, the player, the score and a watch on the effects made. The death tests
 * kill either with HitZone, which sends a hit through the damage path, or with DieDirect, which
 * shows the death alone, without score or sound. Frames are then stepped and the enemy, its pieces
 * and the recorded effects are read. Walking speed and game state are static and shared, so a test
 * that needs its own speed sets it before it spawns.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "enemies/BaseArmor.h"
#include "enemies/CommonVariables.h"
#include "enemies/EnemyMelee.h"
#include "gameflow/GameStateManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/physics/Rigidbody2D.h"
#include "player/PlayerCreator.h"
#include "scenes/EnemyTemplates.h"
#include "support/EnemyFloor.h"
#include "support/LogExpectations.h"

namespace {
using Zone = HitData::eType;

TEST(BaseEnemyDeath, TheBodyTumblesUpAndAwayFromThePlayerAndIsGoneAfterOneSecond) {
  // Run once from each side of the player, because both the throw and the spin take their sign
  // from the facing.
  for (float x : {-2.0f, 2.0f}) {
    EnemyFloor w;
    BaseEnemy* enemy = w.Spawn("EnemyWalkerArmored", x);
    const float s = enemy->FacingSign();
    ASSERT_EQ(s, x < 0 ? 1 : -1);
    // Held as a Ref because the object is destroyed during the test, and a Ref to a destroyed
    // object tests false.
    Ref<GameObject> object = enemy->gameObject();
    Ref<BaseArmor> helmet = enemy->Armors[1];
    enemy->DieDirect();
    w.t.StepFrames(2);

    Rigidbody2D* body = enemy->GetComponent<Rigidbody2D>();
    ASSERT_NE(body, nullptr) << "a body is added at death";
    EXPECT_EQ(body->bodyType, RigidbodyType2D::Dynamic);
    EXPECT_FLOAT_EQ(body->mass, 0.1f);
    // At x = -2 the facing is 1, so the x velocity has to be negative; at x = 2 it is -1 and the
    // velocity positive.
    EXPECT_EQ(std::signbit(body->velocity().x), s > 0) << "thrown away from the player";
    EXPECT_GT(body->velocity().y, 0);
    EXPECT_EQ(std::signbit(body->angularVelocity), s < 0) << "spun by t * s";
    // Both pieces still worn are knocked off and keep their slots.
    EXPECT_TRUE(enemy->Armors[0] && enemy->Armors[1]);
    EXPECT_FALSE(helmet->GetComponent<Rigidbody2D>()->isKinematic());
    EXPECT_FALSE(enemy->Armors[0]->GetComponent<Rigidbody2D>()->isKinematic());
    EXPECT_FALSE(enemy->GetComponent<Animator>()->GetBool(
        CommonVariables::EnemyAnimWalkingKeys[static_cast<size_t>(enemy->AnimWalkKey)]));

    // Two frames have already passed, so at 60 frames a second the two checks fall about 0.93 s
    // and 1.03 s after the death, on either side of the one second.
    w.t.StepSeconds(0.9f);
    EXPECT_TRUE(object);
    w.t.StepSeconds(0.1f);
    EXPECT_FALSE(object);
  }
}

TEST(BaseEnemyDeath, DieDirectKillsWithoutScoreOrHitAndOnlyOnce) {
  EnemyFloor w;
  BaseEnemy* enemy = w.Spawn("EnemyGunman");
  enemy->Health = 3;
  // Nonzero, so that a death which cleared the bonus or added to it would show.
  w.points->HeadshotBonus = 2;
  const int score = w.points->Score;
  enemy->DieDirect();
  EXPECT_TRUE(enemy->isDead);
  EXPECT_FLOAT_EQ(enemy->Health, 3);
  EXPECT_EQ(w.points->Score, score);
  EXPECT_EQ(w.points->HeadshotBonus, 2);
  ASSERT_EQ(w.watch->Seen().size(), 1u);
  EXPECT_EQ(w.watch->Seen()[0].operation, "CreateDie_1");
  const Vector3 at = enemy->transform().position();
  EXPECT_FLOAT_EQ(w.watch->Seen()[0].position.y, at.y + 0.85f);
  EXPECT_TRUE(w.PlayingClips().empty());

  // No frame has passed since the first call, so the object still exists and the unchanged effect
  // count shows that the second call was turned away.
  enemy->DieDirect();
  EXPECT_EQ(w.watch->Seen().size(), 1u) << "a dead enemy does not die again";
}

TEST(BaseEnemyDeath, TheHeadshotTextAndTheCoinAreMadeAboveTheEnemy) {
  EnemyFloor w;
  BaseEnemy* enemy = w.Spawn("EnemyWalker", -2, 1);
  // A head hit counts double, so a bullet of 1 takes exactly these 2 points and kills.
  enemy->Health = 2;
  const int gold = w.points->Gold;
  w.HitZone(*enemy, Zone::HEAD, 1);
  ASSERT_TRUE(enemy->isDead);
  for (const EffectWatch::Made& m : w.watch->Seen()) {
    if (m.operation == "CreateHeadshot") {
      // y - LowestPoint local y, and the text starts a little above that.
      EXPECT_NEAR(m.position.y, 1 + 0.8f + EffectCreator::kHeadshotRise, 1e-4);
    }
    if (m.operation == "CreateCoin") {
      EXPECT_NEAR(m.position.y, 1 + 0.75f, 1e-4);
    }
    if (m.operation == "CreateHitNormal") {
      EXPECT_NEAR(m.position.y, 1, 1e-4);
    }
  }
  EXPECT_EQ(w.points->Gold, gold) << "gold comes only from coins that reach the player";
}

// One call of Rescale: the player is at x = 0, the sign comes from the side the enemy is on, and
// the size is kept. At x = 2 a scale of 1 becomes -1, while -1.5 already points the right way and
// stays -1.5.
struct FacingCase {
  float enemyX;
  float scaleBefore;
  float scaleAfter;
};

TEST(BaseEnemyFacing, RescaleTurnsTheScaleSignTowardThePlayer) {
  const FacingCase cases[] = {
      {-2, 1, 1}, {-2, -1, 1}, {2, 1, -1}, {2, -1.5f, -1.5f}, {0, -1, 1} /* straight above: +x */, {0, 1, 1}};
  for (const FacingCase& c : cases) {
    EnemyFloor w;
    CommonVariables::EnemyMeleeMovementSpeed = 0;  // it stays where it is made, straight above or not
    BaseEnemy* enemy = w.Spawn("EnemyWalker", c.enemyX, 3);
    // Written after Spawn, so that Rescale starts from the sign of the case and not from the
    // facing the enemy took on arrival.
    enemy->transform().localScale.x = c.scaleBefore;
    enemy->Rescale();
    EXPECT_FLOAT_EQ(enemy->transform().localScale.x, c.scaleAfter) << c.enemyX << " " << c.scaleBefore;
    EXPECT_FLOAT_EQ(enemy->transform().localScale.y, 1);
  }
}

TEST(BaseEnemyFacing, WithoutAPlayerAnEnemyKeepsItsFacing) {
  EnemyFloor w;
  // The player is gone (as between its death and the fresh one).
  Destroy(w.player->gameObject());
  w.t.StepFrames(1);
  ASSERT_FALSE(PlayerCreator::ActivePlayerMain);
  BaseEnemy* enemy = w.Spawn("EnemyWalker", 2);
  // With a player at the centre an enemy at x = 2 would face left with -1; the 1 is the scale it
  // was made with.
  EXPECT_FLOAT_EQ(enemy->transform().localScale.x, 1);
  enemy->Health = 1;
  w.HitZone(*enemy, Zone::BODY, 1);
  EXPECT_TRUE(enemy->isDead);
}

TEST(BaseEnemyFirstActive, StartHealthAndAWalkKey) {
  EnemyFloor w;
  // Several spawns, since either walk key is accepted; the key is an index into
  // EnemyAnimWalkingKeys.
  for (int i = 0; i < 8; ++i) {
    BaseEnemy* enemy = w.Spawn("EnemyWalker");
    EXPECT_FLOAT_EQ(enemy->StartHealth, enemy->Health);
    EXPECT_FLOAT_EQ(enemy->GetHealthPerct(), 1);
    EXPECT_TRUE(enemy->AnimWalkKey == 0 || enemy->AnimWalkKey == 1);
  }
}

// Footsteps come from the walk animation's events; enemies share walk clips 0 to 2.
TEST(BaseEnemyFootsteps, OnlyWhilePlayingAndNeverThePlayersClip) {
  EnemyFloor w;
  // Reset writes the melee speed too, so the slow speed has to be set after it, and before the
  // spawns, because an enemy keeps the speed it found.
  CommonVariables::Reset();
  // Far out and slow, so that neither reaches the player while the test listens (they walk on after
  // the run is over).
  CommonVariables::EnemyMeleeMovementSpeed = 1;
  BaseEnemy* a = w.Spawn("EnemyWalker", -8);
  BaseEnemy* b = w.Spawn("EnemyWalker", 8);
  // The remainder picks the walk clip. With equal remainders both enemies would share one clip and
  // the set below could not tell them apart.
  ASSERT_NE(a->identity() % 3, b->identity() % 3);
  std::set<std::string> heard;
  for (int frame = 0; frame < 60; ++frame) {
    w.t.StepFrames(1);
    for (const std::string& clip : w.PlayingClips()) heard.insert(clip);
  }
  // Comparing the whole set also rules out the player's clip and any other sound heard in that
  // second.
  EXPECT_EQ(heard, (std::set<std::string>{"Walk_" + std::to_string(a->identity() % 3),
                                          "Walk_" + std::to_string(b->identity() % 3)}));

  for (GameState state : {GameState::MENU, GameState::PAUSE, GameState::FINISHING}) {
    GameStateManager::GAME_STATE = state;
    // Gives footsteps that began before the state changed time to end, so that the following
    // second must be silent.
    w.t.StepSeconds(0.3f);
    for (int frame = 0; frame < 60; ++frame) {
      w.t.StepFrames(1);
      EXPECT_TRUE(w.PlayingClips().empty()) << static_cast<int>(state);
    }
  }
}

TEST(EnemyCreatorTest, CreatesAtThePointOwnsAndResets) {
  EnemyFloor w;
  GameObject* one = EnemyCreator::instance->CreateEnemy(w.TemplateNamed("EnemyWalker"), 1.5f, 2);
  ASSERT_NE(one, nullptr);
  EXPECT_EQ(one->transform().position().x, 1.5f);
  EXPECT_EQ(one->transform().position().y, 2);
  EXPECT_EQ(one->transform().position().z, 0);
  EXPECT_EQ(one->transform().rotation(), 0);
  EXPECT_NE(one->GetComponent<BaseEnemy>(), nullptr);
  Ref<GameObject> first = one;
  Ref<GameObject> second = EnemyCreator::instance->CreateEnemy(*w.TemplateNamed("BossB"), {-1, 0});
  w.t.StepFrames(1);
  Destroy(first.get());
  w.t.StepFrames(1);
  // A destroyed enemy keeps its entry until Reset, so code that walks this list has to test each
  // Ref before using it.
  EXPECT_EQ(EnemyCreator::instance->CreatedEnemies.size(), 2u);

  EnemyCreator::instance->Reset();
  w.t.StepFrames(1);
  EXPECT_FALSE(second);
  EXPECT_TRUE(EnemyCreator::instance->CreatedEnemies.empty());

  EXPECT_EQ(EnemyCreator::instance->CreateEnemy(nullptr, 0, 0), nullptr);
  ExpectLogError("EnemyCreator: no enemy template to create");
}

TEST(EnemyMeleeTest, WalksAtTheSpeedItFoundAndStrikesOnlyInReachOnStage) {
  EnemyFloor w;
  CommonVariables::Reset();
  const float speed = CommonVariables::EnemyMeleeMovementSpeed;
  auto* enemy = dynamic_cast<EnemyMelee*>(w.Spawn("EnemyWalker", 2));
  ASSERT_NE(enemy, nullptr);
  EXPECT_FLOAT_EQ(enemy->MovementSpeed, speed);
  // Changes the shared speed after the enemy has taken its own copy.
  CommonVariables::SetBossComing();
  EXPECT_FLOAT_EQ(enemy->MovementSpeed, speed) << "a later change does not reach it";

  const float x0 = enemy->transform().position().x;
  w.t.StepSeconds(0.5f);
  // The enemy starts on the right, so walking to the player lowers x. The tolerance is one frame
  // of walking: at a speed of 1.8 it covers 0.9, give or take 0.03.
  EXPECT_NEAR(x0 - enemy->transform().position().x, speed * 0.5f, speed / 60 + 1e-4) << "toward the player";

  Animator* animator = enemy->GetComponent<Animator>();
  ASSERT_EQ(w.level()->LevelState, LevelController::eLevelState::ON_STAGE);
  // One step plus 0.01 outside the reach. At a speed of 1.8 it starts at 0.79, stands at 0.76
  // after one frame and at 0.73 after two; the third frame leaves room for the strike to be
  // decided before the move.
  enemy->transform().localPosition.x = 0.75f + speed / 60 + 0.01f;
  w.t.StepFrames(1);
  EXPECT_FALSE(animator->GetBool("Melee_1")) << "0.75 is out of reach";
  w.t.StepFrames(2);
  EXPECT_TRUE(animator->GetBool("Melee_1"));
  w.level()->LevelState = LevelController::eLevelState::CHANGING_STAGE;  // as the climb begins
  w.t.StepFrames(1);
  // Still within reach, so it is the level state that ends the strike.
  EXPECT_FALSE(animator->GetBool("Melee_1"));
}

TEST(EnemyMeleeTest, ADeathThrowsTheWeaponAndShowsTwoDieEffects) {
  EnemyFloor w;
  auto* enemy = dynamic_cast<EnemyMelee*>(w.Spawn("EnemyWalker", -2));
  ASSERT_TRUE(enemy->CreatedWeapon);
  EXPECT_EQ(enemy->CreatedWeapon->transform().parent(), &enemy->WeaponsParent->transform());
  EXPECT_FLOAT_EQ(enemy->CreatedWeapon->transform().localPosition.z, -0.5f);
  enemy->DieDirect();
  w.t.StepFrames(2);
  // The gunman's DieDirect makes one such effect; a melee enemy makes two.
  EXPECT_EQ(w.watch->Count("CreateDie_1"), 2);
  auto* body = enemy->CreatedWeapon->GetComponent<Rigidbody2D>();
  ASSERT_NE(body, nullptr);
  EXPECT_FLOAT_EQ(body->mass, 0.1f);
}
}  // namespace
