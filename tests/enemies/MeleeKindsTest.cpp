#include <gtest/gtest.h>

#include <cmath>

#include "enemies/CommonVariables.h"
#include "enemies/EnemyJumperMelee.h"
#include "enemies/EnemyMelee.h"
#include "gameflow/GameStateManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/Mathf.h"
#include "platform/core/Scene.h"
#include "player/PlayerOutfitController.h"
#include "support/EnemyFloor.h"

namespace {

// Reads the jumper's protected state.
struct JumperProbe : EnemyJumperMelee {
  static bool Walking(const EnemyJumperMelee& j) {
    return static_cast<const JumperProbe&>(j).StartNormalWalking;
  }
  static Vector3 Start(const EnemyJumperMelee& j) { return static_cast<const JumperProbe&>(j).StartPosition; }
};

// A walker comes at the player from 1.6 units; the player's contact rules decide.
EnemyMelee* WalkerAt(EnemyFloor& w, float x) {
  CommonVariables::EnemyMeleeMovementSpeed = 2;
  return w.SpawnAs<EnemyMelee>("EnemyWalker", x, 0.8f);
}

TEST(MeleeContact, EachWalkerThatReachesTheArmouredPlayerKnocksOffAPieceAndDiesTheNextKills) {
  EnemyFloor w;
  ASSERT_NE(w.player, nullptr);
  PlayerOutfitController& outfit = *w.player->myOutfit;
  ASSERT_TRUE(outfit.isArmorOn);

  for (int piece = 0; piece < 2; ++piece) {
    EnemyMelee* walker = WalkerAt(w, piece == 0 ? 1.6f : -1.6f);
    ASSERT_TRUE(w.t.StepUntil([&] { return walker->isDead; }, 120)) << "piece " << piece;
    EXPECT_EQ(outfit.armorCount, 1 - piece);
    EXPECT_FALSE(w.player->isDead);
    EXPECT_EQ(w.points->Score, 0) << "an enemy killed by the armour scores nothing";
    w.t.StepSeconds(0.3f);  // the piece's breaking window
  }
  EXPECT_FALSE(outfit.isArmorOn);

  EnemyMelee* killer = WalkerAt(w, 1.6f);
  ASSERT_TRUE(w.t.StepUntil([&] { return w.player->isDead; }, 120));
  EXPECT_FALSE(killer->isDead);
  EXPECT_EQ(GameStateManager::GAME_STATE, GameState::FINISHING);
  // It walks on into and past the player; the contact rules, not the enemy, decide.
  const float x = killer->transform().position().x;
  w.t.StepFrames(10);
  EXPECT_LT(killer->transform().position().x, x);
}

TEST(JumperLeap, FliesHalfASecondOntoThePointThreeUnitsShortOfThePlayerTurningOnce) {
  for (float side : {1.0f, -1.0f}) {
    EnemyFloor w;
    CommonVariables::EnemyMeleeMovementSpeed = 2.5f;
    GameObject* object =
        EnemyCreator::instance->CreateEnemy(w.TemplateNamed("EnemyJumper"), {side * 4.2f, 0.8f});
    auto* jumper = object->GetComponent<EnemyJumperMelee>();
    w.t.StepFrames(1);  // first active: lifted, and the first flight step
    EXPECT_EQ(JumperProbe::Start(*jumper).y, 0.8f);
    EXPECT_TRUE(w.ClipPlaying("BossSpin"));
    EXPECT_GT(jumper->transform().position().y, 0.8f + 1.4f) << "it starts 1.5 above its spawn point";
    EXPECT_FALSE(JumperProbe::Walking(*jumper));

    // Counter-clockwise whichever way it faces; neither walking nor striking on the way.
    float turned = 0, last = 0;
    int frames = 1;
    while (!JumperProbe::Walking(*jumper) && frames < 60) {
      const float r = jumper->transform().rotation();
      turned += Mathf::DeltaAngle(last, r);
      last = r;
      EXPECT_FALSE(jumper->GetComponent<Animator>()->GetBool("Melee_1"));
      w.t.StepFrames(1);
      ++frames;
    }
    EXPECT_GE(turned, 300);
    EXPECT_NEAR(frames, 31, 2) << "half a second of flight";
    EXPECT_EQ(jumper->transform().rotation(), 0);
    EXPECT_FLOAT_EQ(jumper->transform().position().y, 0.8f) << "back at its spawn height";
    EXPECT_NEAR(jumper->transform().position().x, side * 3, 0.15f) << "three units short of the player";
    EXPECT_FLOAT_EQ(jumper->MovementSpeed, 2.5f);

    const float x = jumper->transform().position().x;
    w.t.StepSeconds(0.5f);
    EXPECT_NEAR(jumper->transform().position().x, x - side * 2.5f * 0.5f, 0.05f) << "then it walks in";
  }
}

TEST(JumperLeap, AJumperBelowThePlayerStillLeapsOntoItsOwnFloor) {
  EnemyFloor w;
  // Spawned 2 below the player: the leap comes down to its own floor, not toward the player's height.
  auto* jumper = w.SpawnAs<EnemyJumperMelee>("EnemyJumper", -4, -1.7f);
  const float x = jumper->transform().position().x;
  float lowest = 1e9f;
  for (int frame = 0; frame < 60 && !JumperProbe::Walking(*jumper); ++frame) {
    w.t.StepFrames(1);
    lowest = std::min(lowest, jumper->transform().position().y);
  }
  EXPECT_TRUE(JumperProbe::Walking(*jumper));
  EXPECT_FLOAT_EQ(jumper->transform().position().y, -1.7f);
  EXPECT_GE(lowest, -1.7f - 1e-4f) << "never below its floor";
  EXPECT_GT(jumper->transform().position().x, x) << "it leapt toward the player";
}

TEST(JumperLeap, WithTenthSecondFramesTheTurnAndTheDropStopOnTheirOwnSteps) {
  EnemyFloor w;
  GameObject* object = EnemyCreator::instance->CreateEnemy(w.TemplateNamed("EnemyJumper"), {-4.2f, 0.8f});
  auto* jumper = object->GetComponent<EnemyJumperMelee>();
  // 72 degrees a frame: 5 turning steps; the line to (-3, 0.8), its own standing
  // height, takes 5 steps of a tenth too.
  int frames = 0;
  std::vector<float> rotations;
  while (!JumperProbe::Walking(*jumper) && frames < 20) {
    w.t->Frame(0.1f);
    rotations.push_back(jumper->transform().rotation());
    ++frames;
  }
  ASSERT_GE(rotations.size(), 5u);
  for (size_t i = 0; i < 5; ++i) EXPECT_NEAR(rotations[i], 72.0f * float(i + 1), 1e-3) << i;
  // Both the turn and the line take five steps; rounding may leave the height a hair above the target,
  // which costs one more (straight) step.
  EXPECT_GE(frames, 6);
  EXPECT_LE(frames, 7);
  if (frames == 7) {
    EXPECT_NEAR(rotations[5], 360, 1e-3) << "no turning past the full turn";
  }
  EXPECT_EQ(jumper->transform().rotation(), 0);
}

TEST(JumperLeap, AKillingHitDuringTheLeapEndsItAndAHitThatDoesNotLeavesItRunning) {
  EnemyFloor w;
  // Made just inside the play area (a bullet is gone once it leaves it), so the shot reaches it while the
  // leap has barely begun to turn it.
  auto* jumper = w.SpawnAs<EnemyJumperMelee>("EnemyJumper", -3.5f, 0.8f);
  jumper->Health = 5;
  w.HitZone(*jumper, HitData::eType::BODY, 1);
  EXPECT_FLOAT_EQ(jumper->Health, 4);
  EXPECT_TRUE(jumper->IsSequenceRunning("IStartRotateAnim"));
  jumper->DieDirect();
  EXPECT_FALSE(jumper->IsSequenceRunning("IStartRotateAnim"));
  w.t.StepSeconds(0.6f);
  EXPECT_FALSE(JumperProbe::Walking(*jumper)) << "it never lands";
}

}  // namespace
