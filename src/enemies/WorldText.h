#pragma once

#include "platform/core/Color.h"
#include "platform/core/Vector2.h"
#include "platform/render/Renderer.h"

// Draws the Text label on its own object in the world, through the camera, like a sprite (the floating
// texts of hits). The label's UIElement rectangle and font size are in the object's local units, so the
// object's scale sets the size: at a scale of 0.01 a font size of 36 is 0.36 world units high. A shadow
// (shadowColor, its alpha times the label's) is drawn first, shadowOffset local units away. A text that
// would reach past a side of the view (a hit near the screen's edge) is drawn moved in, whole.
class WorldText : public Renderer {
 public:
  // Least distance of the text from the sides of the view, output pixels.
  static constexpr float kEdgeMargin = 4;

  Color shadowColor{0, 0, 0, 0.55f};
  Vector2 shadowOffset{3, -3};

  void Draw(Graphics& graphics, const Affine2& worldToScreen) override;
  // Left and right edge of the text as last drawn, output pixels (tests and tools).
  float drawnLeft() const { return drawnLeft_; }
  float drawnRight() const { return drawnRight_; }

 private:
  float drawnLeft_ = 0, drawnRight_ = 0;
};
