#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "enemies/BaseEnemy.h"
#include "enemies/EnemyCreator.h"
#include "gameflow/GameStateManager.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/PreferencesStore.h"
#include "platform/ui/UISystem.h"
#include "scenes/GameScene.h"

// The real game scene for a benchmark: every build step of GameScene from the shipped content, on an
// in-memory store with null audio and a fixed seed, nothing drawn unless a benchmark renders it.
// `error` names what went wrong when the content did not load; the scene is then empty.
class BenchGameScene {
 public:
  explicit BenchGameScene(uint64_t seed) {
    Log::SetQuiet(true);
    Random::InitState(seed);
    prefs = PreferencesStore::InMemory();
    PlayerPrefs::Use(prefs.get());
    AudioDevice::OpenNull();
    Time::Reset();
    loaded = GameScene::Load("");
    if (!loaded) {
      error = loaded.error;
      return;
    }
    scene = std::make_unique<Scene>(GameScene::kSceneName);
    scene->SetRenderEnabled(false);
    auto build = std::make_shared<GameScene::Build>();
    build->registry = loaded.registry;
    build->content = loaded.content;
    build->player = loaded.player;
    for (const GameScene::BuildStep& step : GameScene::Steps(build)) step.run(*scene);
  }

  ~BenchGameScene() {
    GameStateManager::GAME_STATE = GameState::MENU;
    scene.reset();
    PlayerPrefs::Use(nullptr);
  }

  // The panels a benchmark can open: 0 the main panel, then settings, dead list, gun market, outfit market.
  static constexpr int kPanels = 5;
  // Lets the main panel come in, opens panel `which` and lets it come in too (a market after the camera's
  // glide). False when its button is not there (the frames run all the same).
  bool OpenPanel(int which) {
    static const char* const kButtons[kPanels] = {nullptr, "btnSettings", "btnDeadlist", "btnMarketGun",
                                                  "btnMarketOutfit"};
    constexpr float kFrame = 1.0f / 60;
    for (int i = 0; i < 60; ++i) scene->Frame(kFrame);
    const char* button = kButtons[which];
    const bool opened = !button || scene->System<UISystem>().Click(button);
    for (int i = 0; i < 90; ++i) scene->Frame(kFrame);
    return opened;
  }

  // The enemies the game's enemy factory made that are still alive.
  static std::vector<BaseEnemy*> LivingEnemies() {
    std::vector<BaseEnemy*> living;
    for (const Ref<GameObject>& ref : EnemyCreator::instance->CreatedEnemies)
      if (GameObject* object = ref.get())
        if (BaseEnemy* enemy = object->GetComponent<BaseEnemy>(); enemy && !enemy->isDead)
          living.push_back(enemy);
    return living;
  }

  BenchGameScene(const BenchGameScene&) = delete;
  BenchGameScene& operator=(const BenchGameScene&) = delete;

  std::unique_ptr<PreferencesStore> prefs;
  GameScene::Loaded loaded;
  std::unique_ptr<Scene> scene;
  std::string error;
};
