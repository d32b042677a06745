// One frame of play on a busy floor: 12 enemies walking in from both sides with their hit zones and
// armour, and 30 player bullets in flight striking them (score, headshot streak, effects requested,
// sounds on the null backend). Logic and physics only; nothing is drawn. Budget: 0.5 ms a frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "enemies/BaseEnemy.h"
#include "enemies/CommonVariables.h"
#include "enemies/EffectCreator.h"
#include "enemies/EnemyCreator.h"
#include "gameflow/GameStateManager.h"
#include "gameflow/PointController.h"
#include "levels/LevelController.h"
#include "levels/MainLevelManager.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/PreferencesStore.h"
#include "player/BaseBullet.h"
#include "player/GameMenuControl.h"
#include "player/PlayerCreator.h"
#include "player/PlayerMain.h"
#include "scenes/EnemyTemplates.h"
#include "scenes/Sounds.h"
#include "scenes/TemplateRegistry.h"
#include "scenes/content/ContentLoader.h"
#include "services/InGameAudioControl.h"

namespace {
constexpr float kFrame = 1.0f / 60;
constexpr int kEnemies = 12;
constexpr int kBullets = 30;
constexpr float kEntryX = 3.3f;     // where enemies come in
constexpr float kTurnBackX = 0.6f;  // an enemy this close to the player walks in again from its side
constexpr float kBulletSpeed = 13;  // units per second

class Floor {
 public:
  Floor() {
    Log::SetQuiet(true);
    Random::InitState(7);
    prefs_ = PreferencesStore::InMemory();
    PlayerPrefs::Use(prefs_.get());
    AudioDevice::OpenNull();
    Time::Reset();
    scene_ = std::make_unique<Scene>("Floor");
    scene_->SetRenderEnabled(false);
    RegisterEnemyTemplates(registry_, ContentLoader::Parse(EmbeddedContentFiles()).content->looks);

    GameObject* managers = scene_->CreateObject("Managers");
    managers->AddComponent<PointController>();
    managers->AddComponent<GameMenuControl>();
    levels_ = managers->AddComponent<MainLevelManager>();
    managers->AddComponent<EffectCreator>();
    creator_ = managers->AddComponent<EnemyCreator>();
    managers->AddComponent<CommonVariables>();
    Sounds::Author(*managers->AddComponent<InGameAudioControl>());
    auto* level = scene_->CreateObject("Level")->AddComponent<LevelController>();
    levels_->ActiveLevelScript = level;
    auto* player = scene_->CreateObject("Player")->AddComponent<PlayerMain>();
    player->transform().localPosition = {0, 0.29f, 0};
    PlayerCreator::ActivePlayerMain = player;
    scene_->Frame(kFrame);
    level->LevelState = LevelController::eLevelState::ON_STAGE;
    GameStateManager::GAME_STATE = GameState::GAME;

    const char* kinds[] = {"EnemyWalker", "EnemyWalkerHelmet", "EnemyWalkerArmored"};
    for (int i = 0; i < kEnemies; ++i) {
      const float side = i % 2 == 0 ? -1.0f : 1.0f;
      GameObject* enemy =
          creator_->CreateEnemy(registry_.Find(kinds[i % 3]), side * (kEntryX - 0.2f * i), 0.8f);
      enemies_.push_back(enemy->GetComponent<BaseEnemy>());
    }
    scene_->Frame(kFrame);
    for (BaseEnemy* enemy : enemies_) enemy->Health = 1e9f;  // they keep coming; nobody dies here
  }

  ~Floor() {
    GameStateManager::GAME_STATE = GameState::MENU;
    PlayerCreator::ActivePlayerMain = nullptr;
    scene_.reset();
    PlayerPrefs::Use(nullptr);
  }

  // One frame as the game runs it, keeping the floor busy: enemies that reached the player walk in again,
  // and the player's bullets are topped up to kBullets.
  void Frame() {
    for (BaseEnemy* enemy : enemies_) {
      Transform& t = enemy->transform();
      if (std::abs(t.localPosition.x) < kTurnBackX)
        t.localPosition.x = (t.localPosition.x < 0 ? -1 : 1) * kEntryX;
    }
    std::erase_if(bullets_, [](const Ref<GameObject>& b) { return !b; });
    while (bullets_.size() < kBullets) bullets_.emplace_back(Shoot());
    scene_->Frame(kFrame);
  }

  // Bullets taken by the enemies so far (each counts once per enemy).
  size_t hits() const {
    size_t n = 0;
    for (const BaseEnemy* enemy : enemies_) n += enemy->CrashedBullets.size();
    return n;
  }

 private:
  GameObject* Shoot() {
    GameObject* bullet = scene_->CreateObject("Bullet");
    bullet->tag = "PlayerAmmo";
    const float side = Random::value() < 0.5f ? -1.0f : 1.0f;
    bullet->transform().localPosition = {0.3f * side, Random::Range(0.3f, 1.6f), 0};
    bullet->AddComponent<BaseBullet>();
    auto* body = bullet->AddComponent<Rigidbody2D>();
    body->gravityScale = 0;
    body->mass = 0.05f;
    bullet->AddComponent<CircleCollider2D>(0.04f)->isTrigger = true;
    body->SetVelocity({side * kBulletSpeed, Random::Range(-1, 1)});
    bullet->SendMessage("SetDamage", 1);
    return bullet;
  }

  std::unique_ptr<PreferencesStore> prefs_;
  std::unique_ptr<Scene> scene_;
  TemplateRegistry registry_;
  MainLevelManager* levels_ = nullptr;
  EnemyCreator* creator_ = nullptr;
  std::vector<BaseEnemy*> enemies_;
  std::vector<Ref<GameObject>> bullets_;
};

void BM_FloorFrame(benchmark::State& state) {
  Floor floor;
  for (int i = 0; i < 120; ++i) floor.Frame();  // warm: the floor fills and hits begin
  const size_t hitsBefore = floor.hits();
  for (auto _ : state) floor.Frame();
  const auto hits = static_cast<double>(floor.hits() - hitsBefore);
  state.counters["hits_per_frame"] = benchmark::Counter(hits / static_cast<double>(state.iterations()));
  if (hits == 0) state.SkipWithError("no bullet hit an enemy");
}
BENCHMARK(BM_FloorFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
}  // namespace
