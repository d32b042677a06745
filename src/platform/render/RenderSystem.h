#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/SceneSystem.h"

class Scene;
class Graphics;
class Renderer;
class Canvas;

// Draws a scene: clears to black, fills the camera's letterboxed view with its background colour, draws
// the world renderers through Camera::main() in depth order (see Renderer), then every active canvas on
// top (lower sortingOrder first). It draws only into the back buffer: the app shell takes screenshots
// and presents. With no Graphics set (tests, headless runs without screenshots) nothing is drawn.
// Cameras and canvases create the system of their scene, so a scene with either one draws.
class RenderSystem : public SceneSystem {
 public:
  explicit RenderSystem(Scene& scene) : scene_(scene) {}

  // The one drawing target of the process (not owned); null turns drawing off.
  static void SetGraphics(Graphics* graphics);
  static Graphics* graphics();

  int order() const override { return SystemOrder::kRender; }
  void OnRender() override;
  // Draws one frame into graphics.
  void Render(Graphics& graphics);

  // The world renderers in draw order, first drawn first (for tests and tools).
  std::vector<Renderer*> WorldDrawOrder() const;
  // The active canvases in draw order.
  std::vector<Canvas*> CanvasDrawOrder() const;

 private:
  // Labels of hidden panels are rendered ahead after the scene's drawing, one slice of the canvases a
  // frame and a few new renders at most (Canvas::MakeTextsAhead), until all slices are done; then
  // every kTextsAheadEvery frames all are done again, which keeps them cached. Counted in drawn frames,
  // never in time, so runs stay alike.
  static constexpr size_t kTextsAheadBudget = 3;
  static constexpr uint64_t kTextsAheadEvery = 30;
  Scene& scene_;
  // The enabled world renderers in tree order, as last collected, and the scene's structure version
  // then: collected again only when the tree, an activity, a component or an enabled flag changed.
  mutable std::vector<Renderer*> collected_;
  mutable uint64_t collectedAt_ = 0;
  mutable bool collectedOnce_ = false;
  bool textsAheadRunning_ = true;
  size_t textsAheadSlice_ = 0;
};
