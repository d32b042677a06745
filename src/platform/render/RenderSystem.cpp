/*
 * Turns a scene into one frame on a process-wide target, which OnRender checks before handing it
 * to Render. The world pass draws a cached list of renderers, re-sorted on each call, and skips
 * those that report themselves outside the view. Canvases follow, then a small share of text
 * prepared for later frames. All of it sits between BeginDraw/BeginFrame and EndFrame/EndDraw.
 */
#include "platform/render/RenderSystem.h"

#include <algorithm>

#include "platform/core/ComponentCast.h"
#include "platform/core/GameObject.h"
#include "platform/core/ProcessState.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextCache.h"
#include "platform/ui/Canvas.h"

namespace {
Graphics* g_graphics = nullptr;

// Depth-first, skipping hidden subtrees; a canvas's subtree is UI, not world.
void CollectRenderers(const GameObject& object, std::vector<Renderer*>& out) {
  if (!object.activeInHierarchy()) return;
  // Returning before the component loop also leaves out renderers on the canvas object itself, not
  // just its children.
  if (object.GetComponent<Canvas>()) return;
  for (const auto& c : object.components())
    if (auto* r = ComponentCast<Renderer>(c.get()); r && r->enabled()) out.push_back(r);
  for (const auto& child : object.children()) CollectRenderers(*child, out);
}
}  // namespace

void RenderSystem::SetGraphics(Graphics* graphics) {
  g_graphics = graphics;
}
Graphics* RenderSystem::graphics() {
  return g_graphics;
}

void RenderSystem::OnRender() {
  if (g_graphics) Render(*g_graphics);
}

std::vector<Renderer*> RenderSystem::WorldDrawOrder() const {
  // The flag forces the first collection, since a version of 0 would match the initial
  // collectedAt_.
  if (!collectedOnce_ || collectedAt_ != scene_.structureVersion()) {
    collected_.clear();
    for (const auto& root : scene_.roots()) CollectRenderers(*root, collected_);
    collectedAt_ = scene_.structureVersion();
    collectedOnce_ = true;
  }
  // Sorting works on a copy, so collected_ keeps tree order for breaking ties on later calls.
  std::vector<Renderer*> out = collected_;
  struct Key {
    float depth;
    int sortingOrder;
    Renderer* renderer;
  };
  std::vector<Key> keys;
  keys.reserve(out.size());
  for (Renderer* r : out) keys.push_back({r->depth(), r->sortingOrder, r});
  // Tree order is the collection order; stable_sort keeps it among equals.
  std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
    if (a.depth != b.depth) return a.depth > b.depth;
    return a.sortingOrder < b.sortingOrder;
  });
  for (size_t i = 0; i < keys.size(); ++i) out[i] = keys[i].renderer;
  return out;
}

std::vector<Canvas*> RenderSystem::CanvasDrawOrder() const {
  return Canvas::InDrawOrder(scene_);
}

void RenderSystem::Render(Graphics& graphics) {
  const Graphics::Size size = graphics.outputSize();
  scene_.BeginDraw();
  graphics.BeginFrame();
  graphics.ClearClip();
  graphics.Clear(Color::black());
  // Without an enabled camera the world is skipped, but canvases still draw over black.
  if (Camera* camera = Camera::FirstEnabledIn(&scene_)) {
    const Camera::Viewport v = camera->viewport(size.w, size.h);
    graphics.FillRect(v.x, v.y, v.w, v.h, camera->backgroundColor);
    graphics.SetClip(v.x, v.y, v.w, v.h);
    const Affine2 worldToScreen = camera->WorldToScreenMatrix(size.w, size.h);
    // What lies wholly outside the view is not drawn; a pixel of margin keeps edges exact.
    const float x0 = v.x - 1, y0 = v.y - 1, x1 = v.x + v.w + 1, y1 = v.y + v.h + 1;
    for (Renderer* r : WorldDrawOrder())
      if (!r->OutsideView(worldToScreen, x0, y0, x1, y1)) r->Draw(graphics, worldToScreen);
    // Lifted so canvases can draw over the letterbox bars too.
    graphics.ClearClip();
  }
  for (Canvas* canvas : CanvasDrawOrder()) canvas->Draw(graphics);
  // A pass starts on frames divisible by 30, then continues every frame until its last slice. When
  // MakeTextsAhead returns false the slice number stays put, so the same slice is tried again next
  // frame. With three slices finishing at once from frame 60, frames 60, 61 and 62 do the work and
  // the next pass starts at 90.
  if (textsAheadRunning_ || graphics.text().frame() % kTextsAheadEvery == 0) {
    bool last = false;
    textsAheadRunning_ = true;
    if (Canvas::MakeTextsAhead(scene_, graphics, kTextsAheadBudget, textsAheadSlice_, last)) {
      textsAheadSlice_ = last ? 0 : textsAheadSlice_ + 1;
      textsAheadRunning_ = !last;
    }
  }
  graphics.EndFrame();
  scene_.EndDraw();
}

namespace {
// The reset only forgets the pointer, as the target is not owned here.
[[maybe_unused]] const bool kRegistered = ProcessState::Register(
    "RenderSystem graphics", ProcessState::Lifetime::Process, [] { g_graphics = nullptr; },
    [] { return g_graphics == nullptr; });
}  // namespace
