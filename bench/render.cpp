// One software-rendered frame of a busy scene: 720 x 1280 pixels, 500 sprites (rotated, tinted, of the
// built-in shapes) and 50 text labels over a few panels. Budget: under 8 ms a frame.
//   BM_SoftwareFrame/1         the same frame presented again unchanged: recorded, hashed, not drawn.
//   BM_WindowFrame             the same frame through a window's renderer (OpenGL where the display has
//                              it, Mesa's software OpenGL under Xvfb), presented; skipped without a
//                              display. Counter cpu_ms: processor time of all threads a frame (the
//                              driver's threads draw). /0 drawn every frame, /1 unchanged frames skipped.
//   BM_PanelFrame/N            the real game scene with a panel open over the level, drawn whole (the
//                              frame of the click that opens it is such a frame): /0 the main panel,
//                              /1 settings, /2 the dead list, /3 the gun market, /4 the outfit market.
//                              Budget: 2.5 ms, so that an opening frame stays under 4 ms with its logic.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <memory>
#include <string>

#include "BenchGameScene.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIElement.h"
#include "platform/ui/UISystem.h"

namespace {
// Reseeds the generator on entry, so equal arguments draw the same random sequence on each run and
// timings stay comparable. Adding, removing or reordering a random draw changes the sprites that
// follow it.
void BuildScene(Scene& scene, int sprites, int labels) {
  Random::InitState(1);
  scene.CreateObject("Main Camera")->AddComponent<Camera>();
  const char* shapes[] = {"square", "rounded", "circle", "triangle", "star"};
  for (int i = 0; i < sprites; ++i) {
    GameObject* g = scene.CreateObject("sprite " + std::to_string(i));
    // The x and y ranges span 7.2 by 12.8 units, the same 9:16 shape as the 720 x 1280 target.
    g->transform().localPosition = {Random::Range(-3.6f, 3.6f), Random::Range(-6.4f, 6.4f),
                                    Random::Range(0, 5)};
    g->transform().localRotation = Random::Range(0, 360);
    auto* r = g->AddComponent<SpriteRenderer>(SpriteLibrary::Get(shapes[i % 5]),
                                              Color::HSVToRGB(Random::value(), 0.7f, 0.9f),
                                              Vector2{Random::Range(0.2f, 0.8f), Random::Range(0.2f, 0.8f)});
    // Shapes repeat every 5 sprites and orders every 3, so each shape lands in each order within
    // 15 sprites and the layers mix shapes.
    r->sortingOrder = i % 3;
  }
  GameObject* canvas = scene.CreateObject("Canvas");
  canvas->AddComponent<Canvas>();
  // Centres run from -500 to 500 in steps of 250; at 200 high, neighbouring panels leave a gap of
  // 50.
  for (int p = 0; p < 5; ++p)
    UIElement::CreateChild(*canvas, "panel", {0, -500.0f + 250 * p}, {640, 200})
        ->AddComponent<Panel>(Color{0, 0, 0, 0.4f}, 24);
  // Three columns, rising 24 per label: label 0 is at (-200, -600), label 4 at (0, -504). The next
  // label in a column is 72 higher, which clears the 40 height.
  for (int i = 0; i < labels; ++i) {
    GameObject* g =
        UIElement::CreateChild(*canvas, "label", {-200.0f + 200 * (i % 3), -600.0f + 24 * i}, {200, 40});
    g->AddComponent<Text>("Label " + std::to_string(i), 28, Color::white());
  }
}

// /0 drawn every frame (what is measured is the drawing), /1 the unchanged frame skipped.
void BM_SoftwareFrame(benchmark::State& state) {
  auto graphics = Graphics::CreateHeadless(720, 1280);
  if (!graphics) {
    state.SkipWithError("no software renderer");
    return;
  }
  graphics->SetSkipUnchangedFrames(state.range(0) != 0);
  Scene scene;
  BuildScene(scene, 500, 50);
  RenderSystem& render = scene.System<RenderSystem>();
  render.Render(*graphics);  // textures and text made once, as in play
  for (auto _ : state) {
    render.Render(*graphics);
    graphics->Present();
  }
  state.counters["skipped"] = double(graphics->frameCounts().skipped);
}
BENCHMARK(BM_SoftwareFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The same frame with one label changing every frame (a running score): one new text texture a frame, the
// frame drawn only around the label (see Graphics).
void BM_SoftwareFrameChangingScore(benchmark::State& state) {
  auto graphics = Graphics::CreateHeadless(720, 1280);
  if (!graphics) {
    state.SkipWithError("no software renderer");
    return;
  }
  Scene scene;
  BuildScene(scene, 500, 49);
  GameObject* canvas = scene.Find("Canvas");
  auto* score = UIElement::CreateChild(*canvas, "score", {0, 560}, {400, 80})->AddComponent<Text>("0", 60);
  RenderSystem& render = scene.System<RenderSystem>();
  int n = 0;
  for (auto _ : state) {
    score->text = std::to_string(n++);
    render.Render(*graphics);
    graphics->Present();
  }
}
BENCHMARK(BM_SoftwareFrameChangingScore)->Unit(benchmark::kMillisecond);

// Processor seconds of every thread of the process so far.
double ProcessCpuSeconds() {
  struct rusage usage {};
  getrusage(RUSAGE_SELF, &usage);
  return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

void BM_WindowFrame(benchmark::State& state) {
  const char* display = SDL_getenv("DISPLAY");
  std::unique_ptr<Graphics> graphics;
  if (display && *display) graphics = Graphics::CreateWindowed("bench_render", 720, 1280);
  SDL_RendererInfo info{};
  if (!graphics || SDL_GetRendererInfo(graphics->renderer(), &info) != 0 ||
      std::string(info.name).find("opengl") == std::string::npos) {
    state.SkipWithError("no OpenGL window here (set DISPLAY, e.g. under Xvfb)");
    for (auto _ : state) {
    }
    return;
  }
  graphics->SetSkipUnchangedFrames(state.range(0) != 0);
  Scene scene;
  BuildScene(scene, 500, 50);
  RenderSystem& render = scene.System<RenderSystem>();
  render.Render(*graphics);
  graphics->Present();
  const double cpuBefore = ProcessCpuSeconds();
  for (auto _ : state) {
    SDL_PumpEvents();
    render.Render(*graphics);
    graphics->Present();
  }
  const double frames = double(std::max<int64_t>(1, state.iterations()));
  state.counters["cpu_ms"] = 1000 * (ProcessCpuSeconds() - cpuBefore) / frames;
  state.SetLabel(info.name);
}
BENCHMARK(BM_WindowFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PanelFrame(benchmark::State& state) {
  auto graphics = Graphics::CreateHeadless(720, 1280);
  BenchGameScene game(1);
  if (!graphics || !game.error.empty()) {
    state.SkipWithError(graphics ? game.error.c_str() : "no software renderer");
    for (auto _ : state) {
    }
    return;
  }
  graphics->SetSkipUnchangedFrames(false);  // the drawing is what is measured
  Scene& scene = *game.scene;
  if (!game.OpenPanel(int(state.range(0)))) state.SkipWithError("no such button");
  RenderSystem& render = scene.System<RenderSystem>();
  render.Render(*graphics);  // textures and texts made once
  graphics->Present();
  const int64_t pixelsBefore = graphics->frameCounts().pixels;
  for (auto _ : state) {
    render.Render(*graphics);
    graphics->Present();
  }
  const double frames = double(std::max<int64_t>(1, state.iterations()));
  state.counters["screens"] =
      double(graphics->frameCounts().pixels - pixelsBefore) / frames / (720.0 * 1280.0);
}
BENCHMARK(BM_PanelFrame)
    ->DenseRange(0, BenchGameScene::kPanels - 1)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.5);
}  // namespace
