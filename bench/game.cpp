// The whole game, headless.
//   BM_BossFloorFrame  one frame of the real game scene (shipped content) on the first level's boss floor:
//                      the boss and 9 walkers coming from both sides, 20 player bullets in flight striking
//                      them, the dead tumbling away with their effects and new walkers taking their
//                      place. Logic and physics; nothing is drawn. Budget: 1 ms a frame.
//   BM_BossFloorRender the same floor software-rendered (720 x 1280): world, HUD and banner. Budget: 8 ms.
//   BM_MainPanelRender the game scene as it starts: the main panel over the stored level, rendered.
//                      Budget: 8 ms.
//   BM_PanelLogicFrame/N a frame of the game scene with a panel open over the level: the frame's logic,
//                      layout and draw list, which every frame of a menu costs, the frame that opens a
//                      panel too (carrying out the list is not counted). /0 the main panel, /1 settings,
//                      /2 the dead list, /3 the gun market, /4 the outfit market. Budget: 0.5 ms.
//   BM_AutoplaySpeed   the game playing itself headless, in process, as floorshot --headless --autoplay
//                      runs it: 130 game seconds less 10, so that the process's and the run's start-up
//                      (content, store, loading, the first frames) are not counted. Reported as game
//                      seconds per wall second; budget: at least 50.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BenchGameScene.h"
#include "app/GameProgram.h"
#include "enemies/BaseEnemy.h"
#include "enemies/EffectCreator.h"
#include "enemies/EnemyCreator.h"
#include "gameflow/GameStateManager.h"
#include "gameflow/Statistics.h"
#include "levels/LevelController.h"
#include "levels/MainLevelManager.h"
#include "levels/StageController.h"
#include "platform/app/App.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Graphics.h"
#include "platform/render/RenderSystem.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/PreferencesStore.h"
#include "platform/ui/UISystem.h"
#include "player/AmmoCreator.h"
#include "player/PlayerCreator.h"
#include "player/PlayerMain.h"
#include "scenes/BulletTemplates.h"
#include "scenes/EnemyTemplates.h"
#include "scenes/GameScene.h"
#include "scenes/Sounds.h"
#include "scenes/TemplateRegistry.h"

namespace fs = std::filesystem;

namespace {
constexpr float kFrame = 1.0f / 60;
constexpr int kEnemies = 10;  // the boss and nine walkers
constexpr int kBullets = 20;
constexpr float kTurnBackX = 0.7f;  // a walker this close to the player walks in again from its side
constexpr float kBulletSpeed = 65;  // the player's guns' push

class BossFloor {
 public:
  BossFloor() {
    if (!game_.error.empty()) {
      error = game_.error;
      return;
    }
    walker_ = game_.loaded.registry->Find(EnemyTemplateNames::kWalker);
    bullet_ = game_.loaded.registry->Find(BulletTemplateNames::kPlayerBullet);
    game_.scene->Frame(kFrame);
    // Not the first run: the first one stops for the tutorial, whose floor waits for a player's taps.
    Statistics::isFirstPlay();
    GameStateManager::instance->StartGame(0);

    // Up the level the quick way: whatever comes on the floors below the boss's dies at once.
    level_ = MainLevelManager::ActiveLevel();
    for (int frame = 0; frame < 60 * 120 && !boss(); ++frame) {
      if (level_->ActiveStageNumb < level_->BossStageNumb)
        for (BaseEnemy* enemy : Living())
          if (std::fabs(enemy->transform().position().x) < 2.5f) enemy->DieDirect();
      game_.scene->Frame(kFrame);
    }
    if (!boss()) {
      error = "the boss never came";
      return;
    }
    // The boss has landed; from now on the player shoots away from it, so it stays on its floor, and
    // nothing reaches the player (the boss's volleys fly on through it).
    if (Collider2D* contact = player()->myCollider.get()) contact->SetEnabled(false);
    for (int i = 0; i < 120; ++i) game_.scene->Frame(kFrame);
    shotSide_ = boss()->transform().position().x > 0 ? -1.0f : 1.0f;
  }

  // One frame as the game runs it, keeping the floor busy: walkers that come close walk in again, the
  // dead are replaced and the bullets topped up.
  void Frame() {
    const std::vector<BaseEnemy*> living = Living();
    const StageController* stage = level_->ActiveStageScript.get();
    const float entryX =
        stage && stage->InstantiatePosition ? stage->InstantiatePosition->transform().position().x : 3;
    for (BaseEnemy* enemy : living) {
      if (enemy->isBoss) continue;
      Transform& t = enemy->transform();
      if (std::fabs(t.localPosition.x) < kTurnBackX)
        t.localPosition.x = (t.localPosition.x < 0 ? -1 : 1) * entryX;
    }
    for (size_t i = living.size(); i < kEnemies; ++i) {
      const Vector3 feet = player()->transform().position();
      const float side = (i % 2 == 0) ? -1.0f : 1.0f;
      EnemyCreator::instance->CreateEnemy(walker_, side * entryX, feet.y + 0.55f);
    }
    std::erase_if(bullets_, [](const Ref<GameObject>& b) { return !b; });
    while (bullets_.size() < kBullets) bullets_.emplace_back(Shoot());
    game_.scene->Frame(kFrame);
    ++frames_;
  }

  bool InPlay() const {
    return level_ && level_->LevelState == LevelController::eLevelState::ON_STAGE && player() &&
           !player()->isDead;
  }
  size_t effects() const {
    size_t n = 0;
    for (const Ref<GameObject>& e : EffectCreator::instance->CreatedEffects) n += e ? 1 : 0;
    return n;
  }
  size_t enemies() const { return Living().size(); }
  size_t bullets() const { return bullets_.size(); }
  void Render(Graphics& graphics) { game_.scene->System<RenderSystem>().Render(graphics); }

  std::string error;

 private:
  BenchGameScene game_{11};
  PlayerMain* player() const { return PlayerCreator::ActivePlayerMain.get(); }
  BaseEnemy* boss() const {
    for (BaseEnemy* enemy : Living())
      if (enemy->isBoss) return enemy;
    return nullptr;
  }
  static std::vector<BaseEnemy*> Living() { return BenchGameScene::LivingEnemies(); }

  GameObject* Shoot() {
    const Vector3 from =
        player()->transform().position() + Vector3{0.45f * shotSide_, Random::Range(0.1f, 0.9f), 0};
    const Vector2 direction{shotSide_, Random::Range(-0.05f, 0.1f)};
    return AmmoCreator::instance->CreateBullet(bullet_, from, direction, kBulletSpeed, 1);
  }

  LevelController* level_ = nullptr;
  const Template* walker_ = nullptr;
  const Template* bullet_ = nullptr;
  float shotSide_ = 1;
  std::vector<Ref<GameObject>> bullets_;
  int64_t frames_ = 0;
};

void BM_BossFloorFrame(benchmark::State& state) {
  BossFloor floor;
  if (!floor.error.empty()) {
    state.SkipWithError(floor.error.c_str());
    for (auto _ : state) {
    }
    return;
  }
  for (int i = 0; i < 120; ++i) floor.Frame();  // warm: the floor fills, hits and deaths begin
  double effects = 0, enemies = 0, bullets = 0;
  for (auto _ : state) {
    floor.Frame();
    effects += double(floor.effects());
    enemies += double(floor.enemies());
    bullets += double(floor.bullets());
  }
  const double n = double(state.iterations());
  state.counters["enemies"] = enemies / n;
  state.counters["bullets"] = bullets / n;
  state.counters["effects"] = effects / n;
  if (!floor.InPlay()) state.SkipWithError("the boss floor did not stay in play");
}
BENCHMARK(BM_BossFloorFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_BossFloorRender(benchmark::State& state) {
  auto graphics = Graphics::CreateHeadless(720, 1280);
  if (graphics) graphics->SetSkipUnchangedFrames(false);  // the drawing is what is measured
  BossFloor floor;
  if (!graphics || !floor.error.empty()) {
    state.SkipWithError(graphics ? floor.error.c_str() : "no software renderer");
    for (auto _ : state) {
    }
    return;
  }
  for (int i = 0; i < 120; ++i) floor.Frame();
  floor.Render(*graphics);  // textures and texts made once, as in play
  for (auto _ : state) {
    state.PauseTiming();
    floor.Frame();
    state.ResumeTiming();
    floor.Render(*graphics);
    graphics->Present();
  }
  if (!floor.InPlay()) state.SkipWithError("the boss floor did not stay in play");
}
BENCHMARK(BM_BossFloorRender)->Unit(benchmark::kMillisecond)->Iterations(300);

void BM_PanelLogicFrame(benchmark::State& state) {
  auto graphics = Graphics::CreateHeadless(720, 1280);
  BenchGameScene game(1);
  if (!graphics || !game.error.empty()) {
    state.SkipWithError(graphics ? game.error.c_str() : "no software renderer");
    for (auto _ : state) {
    }
    return;
  }
  Scene& scene = *game.scene;
  if (!game.OpenPanel(int(state.range(0)))) state.SkipWithError("no such button");
  RenderSystem::SetGraphics(graphics.get());
  scene.SetRenderEnabled(true);
  for (int i = 0; i < 200; ++i) {  // texts and textures made, the picture shown
    scene.Frame(kFrame);
    graphics->Present();
  }
  for (auto _ : state) {
    scene.Frame(kFrame);
    state.PauseTiming();
    graphics->Present();
    state.ResumeTiming();
  }
  RenderSystem::SetGraphics(nullptr);
}
BENCHMARK(BM_PanelLogicFrame)
    ->DenseRange(0, BenchGameScene::kPanels - 1)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_MainPanelRender(benchmark::State& state) {
  auto graphics = Graphics::CreateHeadless(720, 1280);
  if (graphics) graphics->SetSkipUnchangedFrames(false);  // the drawing is what is measured
  if (!graphics) {
    state.SkipWithError("no software renderer");
    for (auto _ : state) {
    }
    return;
  }
  Log::SetQuiet(true);
  auto prefs = PreferencesStore::InMemory();
  PlayerPrefs::Use(prefs.get());
  AudioDevice::OpenNull();
  Time::Reset();
  GameScene::Loaded loaded = GameScene::Load("");
  {
    Scene scene(GameScene::kSceneName);
    scene.SetRenderEnabled(false);
    auto build = std::make_shared<GameScene::Build>();
    build->registry = loaded.registry;
    build->content = loaded.content;
    build->player = loaded.player;
    for (const GameScene::BuildStep& step : GameScene::Steps(build)) step.run(scene);
    for (int i = 0; i < 60; ++i) scene.Frame(kFrame);  // the panel has come in
    RenderSystem& render = scene.System<RenderSystem>();
    render.Render(*graphics);
    for (auto _ : state) {
      state.PauseTiming();
      scene.Frame(kFrame);
      state.ResumeTiming();
      render.Render(*graphics);
      graphics->Present();
    }
  }
  PlayerPrefs::Use(nullptr);
}
BENCHMARK(BM_MainPanelRender)->Unit(benchmark::kMillisecond)->Iterations(300);

// Wall seconds of one headless autoplay run of `gameSeconds` on a fresh store.
double AutoplayRun(const std::shared_ptr<const GameScene::Loaded>& loaded, double gameSeconds) {
  const fs::path dir = fs::temp_directory_path() / ("floorshot_bench_game_" + std::to_string(::getpid()));
  fs::remove_all(dir);  // a fresh installation each time
  LaunchOptions options;
  options.headless = true;
  options.autoplay = true;
  options.seed = 1;
  options.seconds = gameSeconds;
  options.dataDir = (dir / "data").string();
  Log::SetQuiet(true);
  const auto start = std::chrono::steady_clock::now();
  int code = 0;
  {
    App app(options, GameProgram::Scenes(loaded));
    code = app.Run();
  }
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  GameStateManager::GAME_STATE = GameState::MENU;
  Log::SetQuiet(false);
  fs::remove_all(dir);
  return code == 0 ? wall : -1;
}

void BM_AutoplaySpeed(benchmark::State& state) {
  constexpr double kShort = 10, kLong = 130;
  auto loaded = std::make_shared<GameScene::Loaded>(GameScene::Load(""));
  if (!*loaded) {
    state.SkipWithError("the content did not load");
    for (auto _ : state) {
    }
    return;
  }
  Sounds::PrepareInBackground(false);  // as main.cpp does headless
  double wall = 0;
  for (auto _ : state) {
    const double shortRun = AutoplayRun(loaded, kShort);
    const double longRun = AutoplayRun(loaded, kLong);
    if (shortRun < 0 || longRun < 0) {
      state.SkipWithError("the run failed");
      break;
    }
    wall += longRun - shortRun;
    state.SetIterationTime(longRun - shortRun);
  }
  state.counters["game_s_per_wall_s"] = (kLong - kShort) * double(state.iterations()) / wall;
}
BENCHMARK(BM_AutoplaySpeed)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

}  // namespace
