// Engine core costs: one frame of a busy scene, and copying and destroying many templates.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"

// Every allocation of the program is counted, so a benchmark can report its allocations per frame.
// The replaced operators pair malloc with free; GCC cannot see that pairing once they are inlined.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace {
std::atomic<long> g_allocations{0};
}  // namespace

void* operator new(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}

namespace {
constexpr float kFrame = 1.0f / 60;

// A per-frame step and a sequence that waits for the next frame forever, like an enemy's walk loop.
class Walker : public Component {
 public:
  float speed = 1.5f;
  float travelled = 0;
  int ticks = 0;
  void Start() override { StartSequence("IWalk", IWalk()); }
  void Update() override { travelled += speed * Time::deltaTime; }
  Sequence IWalk() {
    for (;;) {
      ++ticks;
      co_await NextFrame();
    }
  }
};

// A small template: a root with one component and a child (a bullet with its trail point).
class Bullet : public Component {
 public:
  float damage = 10;
  void Update() override { transform().localPosition.x += 20 * Time::deltaTime; }
};

Template BulletTemplate() {
  return Template("Bullet", [] {
    auto g = std::make_unique<GameObject>();
    g->AddComponent<Bullet>();
    g->CreateChild("Trail");
    return g;
  });
}

void BM_FrameOf1000WalkersWithSequences(benchmark::State& state) {
  Log::SetQuiet(true);
  const int count = static_cast<int>(state.range(0));
  Scene scene("bench");
  scene.SetRenderEnabled(false);
  std::vector<Walker*> walkers;
  for (int i = 0; i < count; ++i) walkers.push_back(scene.CreateObject("walker")->AddComponent<Walker>());
  for (int i = 0; i < 10; ++i) scene.Frame(kFrame);  // started, sequences running
  const long allocationsBefore = g_allocations.load();
  for (auto _ : state) scene.Frame(kFrame);
  state.counters["allocs_per_frame"] =
      static_cast<double>(g_allocations.load() - allocationsBefore) / static_cast<double>(state.iterations());
  int ticks = 0;
  for (Walker* w : walkers) ticks += w->ticks;
  benchmark::DoNotOptimize(ticks);
  state.counters["objects"] = count;
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FrameOf1000WalkersWithSequences)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_Instantiate1000AndDestroyThem(benchmark::State& state) {
  Log::SetQuiet(true);
  const int count = static_cast<int>(state.range(0));
  Template bullet = BulletTemplate();
  Scene scene("bench");
  scene.SetRenderEnabled(false);
  std::vector<GameObject*> copies;
  copies.reserve(static_cast<size_t>(count));
  for (auto _ : state) {
    for (int i = 0; i < count; ++i)
      copies.push_back(Instantiate(bullet, Vector3{0, static_cast<float>(i), 0}));
    for (GameObject* g : copies) Destroy(g);
    scene.Frame(kFrame);
    copies.clear();
  }
  if (!scene.roots().empty()) state.SkipWithError("copies left behind");
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_Instantiate1000AndDestroyThem)->Arg(1000)->Unit(benchmark::kMicrosecond);
}  // namespace
