// The endless level of the real game scene after many stacked floors: its cost must not grow with the
// tower. The player climbs floor after floor (whatever comes dies at once) until the tower holds the
// argument's number of floors; then the top floor is kept busy (its walkers come in from both sides and
// walk in again when they reach the player; nobody dies) and one frame is measured.
//   BM_TowerGameFrame/N    logic and physics of one frame, nothing drawn
//   BM_TowerRenderFrame/N  one software-rendered frame of the same scene, 720 x 1280
// Budgets: at 1000 floors each costs at most 1.2 times what it costs at 10, and the resident memory of
// the process (counter rss_mb) stays under 80 MB.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "BenchGameScene.h"
#include "enemies/BaseEnemy.h"
#include "enemies/EnemyCreator.h"
#include "gameflow/GameStateManager.h"
#include "levels/LevelController.h"
#include "levels/MainLevelManager.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Graphics.h"
#include "platform/render/RenderSystem.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/PreferencesStore.h"
#include "player/PlayerCreator.h"
#include "player/PlayerMain.h"
#include "scenes/GameScene.h"

namespace {
constexpr float kFrame = 1.0f / 60;
constexpr float kTurnBackX = 0.7f;  // a walker this close to the player walks in again from its side
constexpr float kEntryX = 3.2f;

double ResidentMegabytes() {
  long pages = 0, resident = 0;
  if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return double(resident) * double(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

class Tower {
 public:
  explicit Tower(int floors) {
    if (!game_.error.empty()) {
      error = game_.error;
      return;
    }
    game_.scene->Frame(kFrame);
    MainLevelManager* manager = MainLevelManager::instance;
    GameStateManager::instance->StartGame(manager->NumberOfActs() * MainLevelManager::LevelsPerAct);
    level_ = MainLevelManager::ActiveLevel();
    if (!level_ || !level_->isInfinite) {
      error = "the endless level did not start";
      return;
    }
    // Nothing reaches the player: the climb goes on for as long as it takes.
    if (PlayerMain* player = PlayerCreator::ActivePlayerMain.get())
      if (Collider2D* contact = player->myCollider.get()) contact->SetEnabled(false);
    while (int(level_->Stages.size()) < floors) {
      for (BaseEnemy* enemy : Living()) enemy->DieDirect();
      game_.scene->Frame(kFrame);
      if (++climbFrames_ > 60 * 60 * 60 * 4) {
        error = "the tower stopped growing at " + std::to_string(level_->Stages.size()) + " floors";
        return;
      }
    }
    // On the top floor: its wave comes and stays.
    while (level_->LevelState != LevelController::eLevelState::ON_STAGE) game_.scene->Frame(kFrame);
    for (int i = 0; i < 240; ++i) Frame();
  }

  // One frame of play on the top floor; walkers that reach the player walk in again from their side.
  void Frame() {
    const float playerX =
        PlayerCreator::ActivePlayerMain ? PlayerCreator::ActivePlayerMain->transform().position().x : 0;
    for (BaseEnemy* enemy : Living()) {
      Transform& t = enemy->transform();
      const Vector3 p = t.position();
      if (std::fabs(p.x - playerX) < kTurnBackX)
        t.SetPosition({(p.x < playerX ? -1 : 1) * kEntryX, p.y, p.z});
    }
    game_.scene->Frame(kFrame);
  }

  void Render(Graphics& graphics) { game_.scene->System<RenderSystem>().Render(graphics); }

  int floors() const { return int(level_->Stages.size()); }
  size_t enemies() const { return Living().size(); }
  size_t updating() const { return game_.scene->updatingCount(); }
  size_t bodies() const { return PhysicsWorld::Of(game_.scene.get())->bodyCount(); }
  size_t colliders() const { return PhysicsWorld::Of(game_.scene.get())->colliderCount(); }
  size_t components() const { return game_.scene->componentCount(); }
  bool InPlay() const {
    return level_->LevelState == LevelController::eLevelState::ON_STAGE && PlayerCreator::ActivePlayerMain &&
           !PlayerCreator::ActivePlayerMain->isDead;
  }
  int climbFrames() const { return climbFrames_; }

  std::string error;

 private:
  BenchGameScene game_{5};
  static std::vector<BaseEnemy*> Living() { return BenchGameScene::LivingEnemies(); }

  LevelController* level_ = nullptr;
  int climbFrames_ = 0;
};

void Report(benchmark::State& state, const Tower& tower) {
  state.counters["floors"] = tower.floors();
  state.counters["enemies"] = double(tower.enemies());
  state.counters["updating"] = double(tower.updating());
  state.counters["bodies"] = double(tower.bodies());
  state.counters["colliders"] = double(tower.colliders());
  state.counters["components"] = double(tower.components());
  state.counters["rss_mb"] = ResidentMegabytes();
  if (!tower.InPlay()) state.SkipWithError("the top floor did not stay in play");
}

void BM_TowerGameFrame(benchmark::State& state) {
  Tower tower(int(state.range(0)));
  if (!tower.error.empty()) {
    state.SkipWithError(tower.error.c_str());
    for (auto _ : state) {
    }
    return;
  }
  for (auto _ : state) tower.Frame();
  Report(state, tower);
}
BENCHMARK(BM_TowerGameFrame)->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond)->Iterations(30000);

void BM_TowerRenderFrame(benchmark::State& state) {
  auto graphics = Graphics::CreateHeadless(720, 1280);
  if (graphics) graphics->SetSkipUnchangedFrames(false);  // the drawing is what is measured
  Tower tower(int(state.range(0)));
  if (!graphics || !tower.error.empty()) {
    state.SkipWithError(graphics ? tower.error.c_str() : "no software renderer");
    for (auto _ : state) {
    }
    return;
  }
  tower.Render(*graphics);  // textures and texts made once, as in play
  for (auto _ : state) {
    state.PauseTiming();
    tower.Frame();
    state.ResumeTiming();
    tower.Render(*graphics);
    graphics->Present();
  }
  Report(state, tower);
}
BENCHMARK(BM_TowerRenderFrame)->Arg(10)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(300);

}  // namespace
