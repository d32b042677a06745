/*
 * Runs scene loads through SceneLoader, blocking and stepwise, using small factories whose steps
 * record what ran and which scene was current. LoadSceneAsync starts a load and returns an
 * operation; each Step call then advances the blueprint and updates that operation, until
 * TakeFinished or TakeFailed yields the outcome. Scene::current() is state shared by the whole
 * process: inside a step it is the scene being built, and once Step returns it must be the
 * caller's scene again.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/services/SceneLoader.h"
#include "support/LogExpectations.h"

namespace {

// Records the scene that was current while each step ran.
struct Recorder {
  std::vector<std::string> ran;
  std::vector<Scene*> currentDuring;
};

// The recorder is captured by reference and must outlive the loader holding this factory; the name
// is copied into the closure.
SceneFactory ThreeSteps(Recorder& rec, std::string name) {
  return [&rec, name] {
    SceneBlueprint bp;
    bp.sceneName = name;
    for (const char* step : {"textures", "sounds", "world"})
      bp.steps.push_back({step, [&rec, step](Scene& s) {
                            rec.ran.push_back(step);
                            rec.currentDuring.push_back(Scene::current());
                            s.CreateObject(step);
                          }});
    return bp;
  };
}

class SceneLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override { Log::SetQuiet(true), Log::ClearHistory(); }
  void TearDown() override { Log::SetQuiet(false); }
  Recorder rec;
};

TEST_F(SceneLoaderTest, LoadsInStepsWhileTheCallerStaysCurrent) {
  SceneLoader loader({ThreeSteps(rec, "Loading"), ThreeSteps(rec, "Game")});
  EXPECT_EQ(SceneLoader::instance(), &loader);
  auto loading = loader.LoadScene(0);
  ASSERT_TRUE(loading);
  EXPECT_EQ(loading->roots().size(), 3u);
  // Drops the three entries left by the blocking load, so the checks below see just the steps of
  // "Game".
  rec = {};

  auto op = loader.LoadSceneAsync(1);
  EXPECT_EQ(Scene::current(), loading.get());
  EXPECT_EQ(loader.LoadSceneAsync(1), op) << "one load at a time";
  std::vector<float> progress;
  // With no step count given, each Step runs one of the three steps, so progress reads 1/3, 2/3, 1
  // and the loop ends after three passes.
  while (loader.loading()) {
    loading->Frame(1.0f / 60);
    loader.Step();
    progress.push_back(op->progress);
    EXPECT_EQ(Scene::current(), loading.get());
  }
  EXPECT_EQ(rec.ran, (std::vector<std::string>{"textures", "sounds", "world"}));
  ASSERT_EQ(progress.size(), 3u);
  EXPECT_FLOAT_EQ(progress[0], 1.0f / 3);
  EXPECT_FLOAT_EQ(progress[2], 1.0f);
  EXPECT_TRUE(op->isDone);
  auto game = loader.TakeFinished();
  ASSERT_TRUE(game);
  EXPECT_EQ(game->name(), "Game");
  for (Scene* s : rec.currentDuring)
    EXPECT_EQ(s, game.get()) << "the scene being built is current in its steps";
  // The first take handed the scene over, so a second finds nothing.
  EXPECT_FALSE(loader.TakeFinished());

  // The game scene replaces the loading scene; after both are gone no scene is current and time restarts.
  game->MakeCurrent();
  // The loading scene is no longer current here, so destroying it must not clear the current
  // scene.
  loading.reset();
  EXPECT_EQ(Scene::current(), game.get());
  game.reset();
  EXPECT_EQ(Scene::current(), nullptr);
  // A nonzero time makes the reset by the next scene visible.
  Time::time = 5;
  Scene fresh;
  EXPECT_EQ(Time::time, 0);
}

TEST_F(SceneLoaderTest, SeveralStepsPerFrame) {
  // Two steps per Step call: three steps finish as two, then one.
  SceneLoader loader({ThreeSteps(rec, "Loading"), ThreeSteps(rec, "Game")}, 2);
  auto op = loader.LoadSceneAsync(1);
  loader.Step();
  EXPECT_EQ(rec.ran.size(), 2u);
  loader.Step();
  EXPECT_TRUE(op->isDone);
  EXPECT_TRUE(loader.TakeFinished());
}

TEST_F(SceneLoaderTest, BadBuildNumberAndFailingStepAreReportedNotCrashed) {
  ExpectLogError("Scene with build number 7 is not in the scene list");
  ExpectLogError("Scene with build number -1 is not in the scene list");
  SceneFactory failing = [] {
    SceneBlueprint bp;
    bp.sceneName = "Game";
    bp.steps.push_back(
        {"content", [](Scene&) { throw std::runtime_error("levels.json: acts[0].levels is missing"); }});
    return bp;
  };
  SceneLoader loader({ThreeSteps(rec, "Loading"), failing});
  auto bad = loader.LoadSceneAsync(7);
  EXPECT_FALSE(bad->isDone);
  EXPECT_EQ(bad->error, "Scene with build number 7 is not in the scene list");
  EXPECT_FALSE(loader.loading());
  EXPECT_FALSE(loader.LoadScene(-1));

  Scene caller("Loading");
  auto op = loader.LoadSceneAsync(1);
  loader.Step();
  EXPECT_FALSE(loader.loading());
  // A failed load ends with isDone still false, so loading() and the error text are what tell it
  // from one in progress.
  EXPECT_FALSE(op->isDone);
  const std::string expected =
      "Loading scene 'Game' failed in step 'content': levels.json: acts[0].levels is missing";
  EXPECT_EQ(op->error, expected);
  ExpectLogError(expected);
  EXPECT_EQ(loader.TakeFailed(), op);
  EXPECT_FALSE(loader.TakeFinished());
  EXPECT_EQ(Scene::current(), &caller);
  EXPECT_FALSE(loader.LoadScene(1));
  EXPECT_EQ(Scene::current(), &caller);
}

TEST_F(SceneLoaderTest, AHalfBuiltSceneDiesWithTheLoader) {
  Scene caller("Loading");
  {
    SceneLoader loader({ThreeSteps(rec, "Loading"), ThreeSteps(rec, "Game")});
    // One of three steps has run when the loader goes out of scope.
    loader.LoadSceneAsync(1);
    loader.Step();
  }
  EXPECT_EQ(Scene::current(), &caller);
  EXPECT_EQ(SceneLoader::instance(), nullptr);
}

}  // namespace
