// One physics step of a busy floor: 300 dynamic bodies and 100 trigger zones (budget: under 0.5 ms).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

namespace {
constexpr float kStep = 0.02f;
constexpr int kFloors = 5;
constexpr float kFloorHeight = 3;

// Counts contacts, as the game's hit zones do.
class Counter : public Component {
 public:
  int enters = 0;
  void OnTriggerEnter2D(Collider2D&) override { ++enters; }
};

struct Floor {
  std::unique_ptr<Scene> scene = std::make_unique<Scene>("bench");
  std::vector<Rigidbody2D*> bullets, shells, crates;

  // Five floors with solid slabs and 20 hit zones each (no bodies: they move with their transforms).
  void BuildFloors() {
    for (int f = 0; f < kFloors; ++f) {
      GameObject* slab = scene->CreateObject("floor");
      slab->transform().SetPosition({0, f * kFloorHeight - 0.25f});
      slab->AddComponent<BoxCollider2D>(Vector2{7.2f, 0.5f});
      for (int i = 0; i < 20; ++i) {
        GameObject* zone = scene->CreateObject("zone");
        zone->transform().SetPosition({-3.4f + 0.36f * i, f * kFloorHeight + (i % 2 ? 1.6f : 0.8f)});
        auto* c = zone->AddComponent<BoxCollider2D>(i % 2 ? Vector2{0.3f, 0.3f} : Vector2{0.5f, 1.0f});
        c->isTrigger = true;
        zone->AddComponent<Counter>();
      }
    }
  }

  Rigidbody2D* Dynamic(Vector2 at, float gravity) {
    GameObject* g = scene->CreateObject("body");
    g->transform().SetPosition(at);
    auto* rb = g->AddComponent<Rigidbody2D>();
    rb->gravityScale = gravity;
    rb->mass = 0.05f;
    return rb;
  }
};

// 200 bullets (0.1 wide triggers at 60 units/s) crossing the floors and 100 spent shells falling and
// tumbling onto them; whatever leaves the building is put back, as new ones would be fired.
void BM_PhysicsStep_BulletsAndShells(benchmark::State& state) {
  Log::SetQuiet(true);
  Random::InitState(7);
  Floor floor;
  floor.BuildFloors();
  for (int i = 0; i < 200; ++i) {
    auto* rb = floor.Dynamic(
        {Random::Range(-3.6f, 3.6f), (i % kFloors) * kFloorHeight + Random::Range(0.5f, 2.0f)}, 0);
    rb->gameObject()->AddComponent<BoxCollider2D>(Vector2{0.1f, 0.1f})->isTrigger = true;
    rb->SetVelocity({i % 2 ? 60.0f : -60.0f, 0});
    floor.bullets.push_back(rb);
  }
  for (int i = 0; i < 100; ++i) {
    auto* rb = floor.Dynamic({Random::Range(-3.6f, 3.6f), (i % kFloors) * kFloorHeight + 2.5f}, 1);
    rb->gameObject()->AddComponent<BoxCollider2D>(Vector2{0.12f, 0.06f});
    rb->AddTorque(0.01f);
    floor.shells.push_back(rb);
  }
  PhysicsWorld& world = *PhysicsWorld::Of(floor.scene.get());
  world.OnFixedStep(kStep);
  for (auto _ : state) {
    world.OnFixedStep(kStep);
    for (Rigidbody2D* rb : floor.bullets) {
      Transform& t = rb->transform();
      if (t.position().x > 3.6f || t.position().x < -3.6f)
        t.SetPosition({-t.position().x * 0.99f, t.position().y});
    }
  }
  state.counters["bodies"] = static_cast<double>(world.bodyCount());
  state.counters["colliders"] = static_cast<double>(world.colliderCount());
  state.counters["trigger_pairs"] = static_cast<double>(world.triggerPairCount());
}
BENCHMARK(BM_PhysicsStep_BulletsAndShells)->Unit(benchmark::kMicrosecond);

// 300 crates falling into a pile on the floors through the hit zones: many solid contacts at once.
// The scene is rebuilt every 100 steps (outside the timing) so the pile never goes to sleep.
void BM_PhysicsStep_FallingPile(benchmark::State& state) {
  Log::SetQuiet(true);
  std::unique_ptr<Floor> floor;
  int steps = 0;
  for (auto _ : state) {
    if (steps % 100 == 0) {
      state.PauseTiming();
      floor.reset();
      floor = std::make_unique<Floor>();
      floor->BuildFloors();
      for (int i = 0; i < 300; ++i) {
        Vector2 at{-3.3f + 0.33f * (i % 20), (i / 20 % kFloors) * kFloorHeight + 0.4f + 0.35f * (i / 100)};
        auto* rb = floor->Dynamic(at, 1);
        if (i % 3)
          rb->gameObject()->AddComponent<BoxCollider2D>(Vector2{0.3f, 0.3f});
        else
          rb->gameObject()->AddComponent<CircleCollider2D>(0.15f);
        floor->crates.push_back(rb);
      }
      state.ResumeTiming();
    }
    PhysicsWorld::Of(floor->scene.get())->OnFixedStep(kStep);
    ++steps;
  }
}
BENCHMARK(BM_PhysicsStep_FallingPile)->Unit(benchmark::kMicrosecond);
}  // namespace
