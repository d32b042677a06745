/*
 * Plays the opening of a run in the shipped game scene: it starts a run, waits for the first
 * enemy, taps the shot button on the enemy's side and expects a score with the player alive. The
 * fixture loads the content and runs the build steps in order; after that the test works through
 * the singletons those steps leave behind.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "enemies/BaseEnemy.h"
#include "enemies/EnemyCreator.h"
#include "gameflow/GameStateManager.h"
#include "gameflow/PointController.h"
#include "player/AmmoCreator.h"
#include "player/CommonGun.h"
#include "player/CommonPlayerOutfits.h"
#include "player/GameMenuControl.h"
#include "player/PlayerCreator.h"
#include "player/PlayerMain.h"
#include "scenes/GameScene.h"
#include "scenes/PlayerTemplates.h"
#include "scenes/TemplateRegistry.h"
#include "support/TestScene.h"

namespace {

// The game scene from the shipped content, as the game builds it.
struct GameWithPlayer {
  GameWithPlayer() {
    t.PastTheFirstRun();
    GameScene::Loaded loaded = GameScene::Load("");
    EXPECT_TRUE(loaded) << loaded.error;
    build = GameScene::NewBuild(loaded);
    for (const GameScene::BuildStep& step : GameScene::Steps(build)) step.run(t.scene());
  }
  // The state is static and outlives the scene, so it is put back for the next test in the
  // process.
  ~GameWithPlayer() { GameStateManager::GAME_STATE = GameState::MENU; }

  // Declared before the build, so it is destroyed after it.
  TestScene t;
  std::shared_ptr<GameScene::Build> build;
};

TEST(GameScenePlay, ThePlayerStandsOnTheGroundFloorAndShootsTheFirstEnemyThatComes) {
  GameWithPlayer g;
  g.t.StepFrames(2);
  PlayerMain* player = PlayerCreator::ActivePlayerMain.get();
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->transform().position(), PlayerCreator::kStartPosition);
  GameStateManager::instance->StartGame(0);
  ASSERT_TRUE(g.t.StepUntil([] { return !EnemyCreator::instance->CreatedEnemies.empty(); }));
  GameObject* enemy = EnemyCreator::instance->CreatedEnemies.front().get();
  ASSERT_NE(enemy, nullptr);
  // Let it come within reach, then tap toward it: a level shot at head height.
  g.t.StepUntil([&] { return std::fabs(enemy->transform().position().x) < 2.5f; });
  GameMenuControl* hud = GameMenuControl::instance;
  // Read once, so press and release go to the same button even if the enemy changes sides in
  // between.
  const bool right = enemy->transform().position().x > 0;
  right ? hud->OnDown_RightShot() : hud->OnDown_LeftShot();
  g.t.StepFrames(1);
  right ? hud->OnUp_RightShot() : hud->OnUp_LeftShot();
  g.t.StepSeconds(0.5f);
  EXPECT_FALSE(AmmoCreator::instance->CreatedArrows.empty());
  EXPECT_GT(PointController::instance->Score, 0);
  EXPECT_FALSE(player->isDead);
}

}  // namespace
