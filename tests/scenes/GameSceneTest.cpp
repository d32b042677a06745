#include <gtest/gtest.h>

#include "enemies/EnemyCreator.h"
#include "gameflow/GameStateManager.h"
#include "gameflow/PointController.h"
#include "levels/ActController.h"
#include "levels/LevelController.h"
#include "levels/MainLevelManager.h"
#include "levels/StageController.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "player/GameMenuControl.h"
#include "scenes/GameContent.h"
#include "scenes/GameScene.h"
#include "scenes/TemplateRegistry.h"
#include "support/TestScene.h"

namespace {

// The game scene from the shipped content, built step by step as the loader does.
struct BuiltGame {
  BuiltGame() {
    auto registry = std::make_shared<TemplateRegistry>();
    GameScene::RegisterTemplates(*registry);
    ContentLoader::Result loaded = GameScene::LoadContent("", *registry);
    EXPECT_TRUE(loaded) << loaded.error;
    build = std::make_shared<GameScene::Build>();
    build->registry = registry;
    build->content = std::move(loaded.content);
    for (const GameScene::BuildStep& step : GameScene::Steps(build)) {
      names.push_back(step.name);
      step.run(t.scene());
    }
  }
  ~BuiltGame() { GameStateManager::GAME_STATE = GameState::MENU; }

  TestScene t;
  std::shared_ptr<GameScene::Build> build;
  std::vector<std::string> names;
};

TEST(GameScene, BuildsTheManagersTheTowerAndTheCameraInNamedSteps) {
  BuiltGame g;
  EXPECT_EQ(g.names, (std::vector<std::string>{"content", "tower", "managers", "camera", "menus"}));
  ASSERT_NE(MainLevelManager::instance, nullptr);
  EXPECT_NE(GameStateManager::instance, nullptr);
  EXPECT_NE(PointController::instance, nullptr);
  EXPECT_NE(GameMenuControl::instance, nullptr);
  EXPECT_NE(EnemyCreator::instance, nullptr);
  ASSERT_NE(GameContent::instance, nullptr);
  EXPECT_EQ(&GameContent::instance->registry(), g.build->registry.get());
  EXPECT_NE(Camera::main(), nullptr);

  MainLevelManager* levels = MainLevelManager::instance;
  ASSERT_EQ(levels->Acts.size(), 6u);
  EXPECT_EQ(levels->Acts[0]->Name, "Red Fangs");
  for (const auto& act : levels->Acts) EXPECT_EQ(act->myLevels.size(), 6u);
  ASSERT_NE(levels->InfiniteActController.get(), nullptr);
  EXPECT_TRUE(levels->InfiniteActController->myLevels[0]->isInfinite);

  // First frames: the backdrop of a fresh installation is the first level, set up and decorated.
  g.t.StepFrames(2);
  LevelController* first = levels->Acts[0]->myLevels[0].get();
  EXPECT_TRUE(first->gameObject()->activeSelf());
  EXPECT_FALSE(levels->Acts[0]->myLevels[1]->gameObject()->activeSelf());
  EXPECT_TRUE(first->isInitialized);
  EXPECT_EQ(levels->MainBottomRenderer->color, levels->Acts[0]->Palatte[0]);
  EXPECT_TRUE(first->Stages[0]->myFront->gameObject()->activeSelf());
}

TEST(GameScene, ARunOnTheFirstLevelBringsItsEnemies) {
  BuiltGame g;
  g.t.StepFrames(1);
  GameStateManager::instance->StartGame(0);
  EXPECT_EQ(MainLevelManager::ActiveLevel(), MainLevelManager::instance->Acts[0]->myLevels[0].get());
  g.t.StepSeconds(0.5f);
  EXPECT_FALSE(EnemyCreator::instance->CreatedEnemies.empty());
}

}  // namespace
