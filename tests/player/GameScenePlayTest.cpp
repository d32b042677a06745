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
#include "scenes/content/PlayerContentLoader.h"
#include "support/TestScene.h"

namespace {

// The game scene from the shipped content with the player side added as the scene wires it.
struct GameWithPlayer {
  GameWithPlayer() {
    t.PastTheFirstRun();
    auto registry = std::make_shared<TemplateRegistry>();
    GameScene::RegisterTemplates(*registry);
    if (!registry->Contains(PlayerTemplateNames::kPlayer)) RegisterPlayerTemplates(*registry);
    ContentLoader::Result loaded = GameScene::LoadContent("", *registry);
    EXPECT_TRUE(loaded) << loaded.error;
    PlayerContentLoader::Result player = PlayerContentLoader::Load(loaded.content->files, *registry);
    EXPECT_TRUE(player) << player.error;
    playerContent = std::move(player.content);
    auto build = std::make_shared<GameScene::Build>();
    build->registry = registry;
    build->content = std::move(loaded.content);
    for (const GameScene::BuildStep& step : GameScene::Steps(build)) {
      step.run(t.scene());
      if (step.name == "managers") {
        if (!CommonGun::instance) AddCommonGun(*build->managers, *playerContent, *registry);
        if (!CommonPlayerOutfits::instance)
          AddCommonPlayerOutfits(*build->managers, *playerContent, *registry);
      }
    }
    this->build = build;
  }
  ~GameWithPlayer() { GameStateManager::GAME_STATE = GameState::MENU; }

  std::unique_ptr<PlayerContent> playerContent;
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
