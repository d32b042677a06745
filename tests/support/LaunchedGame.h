#pragma once

// The game scene as the application builds it (GameScene::Load of the shipped content, then every
// build step of its blueprint) on a real preferences store file in a directory of its own, after one
// frame: every controller first active, as at the start of the game. Starting it again on the same
// directory is a restart of the game. Header-only: the menus' and the services' tests use it.

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "gameflow/GameStateManager.h"
#include "platform/core/GameObject.h"
#include "platform/services/LocalClock.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/PreferencesStore.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"
#include "scenes/GameScene.h"
#include "support/TestScene.h"

// A data directory removed with its store when the test ends.
class GameDataDir {
 public:
  explicit GameDataDir(std::string_view tag)
      : path_(std::filesystem::temp_directory_path() /
              ("floorshot_" + std::string(tag) + "_" + std::to_string(::getpid()) + "_" +
               std::to_string(counter_++))) {
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~GameDataDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  std::string path() const { return path_.string(); }

 private:
  static inline int counter_ = 0;
  std::filesystem::path path_;
};

class LaunchedGame {
 public:
  // The shipped content, loaded and checked once per test program.
  static const GameScene::Loaded& Content() {
    static const GameScene::Loaded loaded = GameScene::Load("");
    return loaded;
  }

  // `setUp` runs on the opened store before the scene is built (stored values of an earlier life).
  template <typename SetUp>
  LaunchedGame(const GameDataDir& dir, SetUp setUp) {
    store_ = PreferencesStore::Open(dir.path());  // after the test scene has made the log quiet
    PlayerPrefs::Use(store_.get());
    setUp();
    Build();
  }
  explicit LaunchedGame(const GameDataDir& dir) : LaunchedGame(dir, [] {}) {}
  ~LaunchedGame() { GameStateManager::GAME_STATE = GameState::MENU; }

  UISystem& ui() { return t->System<UISystem>(); }
  GameObject* Find(std::string_view name) const { return t.Find(name); }
  bool Shown(std::string_view name) const {
    GameObject* o = t.Find(name);
    return o && o->activeInHierarchy();
  }
  std::string TextOf(GameObject* o) const {
    Text* text = o ? o->GetComponent<Text>() : nullptr;
    return text ? text->text : "<no text>";
  }
  std::string TextOf(std::string_view name) const { return TextOf(t.Find(name)); }
  // Key pressed and let go, routed in the frames that follow.
  void Tap(std::string_view key) {
    ui().Key(key, true);
    t.StepFrames(1);
    ui().Key(key, false);
    t.StepFrames(1);
  }

 private:
  void Build() {
    PlayerPrefs::Use(store_.get());
    SceneBlueprint blueprint = GameScene::Blueprint(Content());
    for (const SceneBlueprint::Step& step : blueprint.steps) step.run(t.scene());
    t.StepFrames(1);
  }

  // Declared before the scene so that it outlives the scene's teardown (which may still write).
  std::unique_ptr<PreferencesStore> store_;

 public:
  TestScene t;
};
