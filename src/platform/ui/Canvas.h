#pragma once

#include <vector>

#include "platform/core/Affine2.h"
#include "platform/core/Component.h"
#include "platform/core/Vector2.h"

class Graphics;
class Scene;

// The root of a UI: 720 x 1280 canvas units as laid out, origin at the centre, y up, drawn over the world.
// It is scaled uniformly to fit the output and centred: a taller output (up to 9:21) shows a taller
// canvas, 720 units wide and up to 1680 high, which CanvasLayout fills by moving the edges' objects out;
// a wider output than 9:16 gets bars at the sides. Its object's children are the UI.
// Canvases draw by sortingOrder (higher on top), then in creation order.
class Canvas : public Component {
 public:
  static constexpr float kWidth = 720;
  static constexpr float kHeight = 1280;
  static constexpr float kTallestHeight = 1680;  // 720 x 1680: a 9:21 screen

  // The canvas height an output of w x h pixels shows: 1280 up to 1680 units.
  static float HeightFor(int w, int h);

  int sortingOrder = 0;

  // Output pixels per canvas unit for an output of w x h pixels.
  static float ScaleFor(int w, int h);
  // Window (output) pixels, origin top left, y down  <->  canvas units.
  static Vector2 WindowToCanvas(Vector2 pixels, int w, int h);
  static Vector2 CanvasToWindow(Vector2 canvasUnits, int w, int h);
  static Affine2 CanvasToWindowMatrix(int w, int h);

  // Every enabled canvas on an object active in the scene, in draw order: by sortingOrder, then tree
  // order (the renderer draws them so; pointer presses try them the other way round).
  static std::vector<Canvas*> InDrawOrder(const Scene& scene);

  // Draws every active graphic below this canvas, in tree order.
  void Draw(Graphics& graphics);

  // Renders into the text cache the labels of every canvas of the scene, those on hidden objects (a
  // panel not open yet) included, at the size Draw would render them now, so that the frame that shows
  // them does not render them; likewise the textures of their images' sprites. Labels already cached
  // are only marked used, which keeps them cached while they stay hidden. The work comes in slices, one
  // child of a canvas each (a canvas's own labels go with its first child), canvases in the order they
  // woke: this call does slice `slice`, with at most `budget` new renders and textures. False when the
  // budget ran out first (call again with the same slice); `last` tells whether it was the last slice.
  static bool MakeTextsAhead(const Scene& scene, Graphics& graphics, size_t budget, size_t slice, bool& last);

  ~Canvas() override;

 protected:
  void Awake() override;

 private:
  Scene* registeredIn_ = nullptr;  // the scene whose canvases it is among, from its Awake on
};
