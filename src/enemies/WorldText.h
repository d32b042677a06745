#pragma once

#include "platform/core/Color.h"
#include "platform/core/Vector2.h"
#include "platform/render/Renderer.h"

// Draws the Text label on its own object in the world, through the camera, like a sprite (the floating
// texts of hits). The label's UIElement rectangle and font size are in the object's local units, so the
// object's scale sets the size: at a scale of 0.01 a font size of 36 is 0.36 world units high. A shadow
// (shadowColor, its alpha times the label's) is drawn first, shadowOffset local units away.
class WorldText : public Renderer {
 public:
  Color shadowColor{0, 0, 0, 0.55f};
  Vector2 shadowOffset{3, -3};

  void Draw(Graphics& graphics, const Affine2& worldToScreen) override;
};
