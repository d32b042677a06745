#include <gtest/gtest.h>

#include "gameflow/GameStateManager.h"
#include "levels/MainLevelManager.h"
#include "platform/services/SceneLoader.h"
#include "platform/ui/Image.h"
#include "scenes/GameScene.h"
#include "scenes/LoadingScene.h"
#include "support/TestScene.h"

namespace {

TEST(LoadingScene, TheBarFollowsTheGameScenesBuildStepsUntilTheGameSceneIsReady) {
  TestScene t;  // the store, the clock and a quiet log
  GameScene::Loaded loaded = GameScene::Load("");
  ASSERT_TRUE(loaded) << loaded.error;
  SceneLoader loader({LoadingScene::Blueprint, [&loaded] { return GameScene::Blueprint(loaded); }});
  std::unique_ptr<Scene> loading = loader.LoadScene(0);
  ASSERT_NE(loading, nullptr);
  loading->MakeCurrent();
  GameObject* barObject = loading->Find(LoadingScene::kLoadingBar);
  ASSERT_NE(barObject, nullptr);
  const Image* bar = barObject->GetComponent<Image>();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->fillAmount(), 0);
  const size_t steps = GameScene::Blueprint(loaded).steps.size();

  // One build step after each frame of the loading scene; the bar shows the steps done so far.
  std::vector<float> fills;
  std::unique_ptr<Scene> game;
  while (!game && fills.size() < 20) {
    loading->Frame(TestScene::kFrameSeconds);
    fills.push_back(bar->fillAmount());
    loader.Step();
    game = loader.TakeFinished();
  }
  ASSERT_NE(game, nullptr);
  ASSERT_EQ(fills.size(), steps);
  for (size_t i = 0; i < steps; ++i) EXPECT_FLOAT_EQ(fills[i], float(i) / float(steps)) << i;
  EXPECT_EQ(game->name(), GameScene::kSceneName);
  EXPECT_NE(MainLevelManager::instance, nullptr);

  // The game scene replaces the loading scene and runs.
  loading.reset();
  game->MakeCurrent();
  game->Frame(TestScene::kFrameSeconds);
  EXPECT_EQ(GameStateManager::GAME_STATE, GameState::MENU);
}

}  // namespace
