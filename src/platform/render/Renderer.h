#pragma once

#include "platform/core/Affine2.h"
#include "platform/core/Component.h"

class Graphics;

// Base of everything drawn in the world through the camera (sprites, lines, particles).
// Draw order (RenderSystem): far to near by world z (larger z is farther), then sortingOrder (higher on
// top), then tree order (later in a depth-first walk on top). Only active, enabled renderers draw.
class Renderer : public Component {
 public:
  int sortingOrder = 0;

  // worldToScreen maps world units to output pixels (y down).
  virtual void Draw(Graphics& graphics, const Affine2& worldToScreen) = 0;
  // The depth used for ordering: the object's world z.
  float depth() const;
  // Whether everything this renderer would draw lies outside the pixel rectangle (x0, y0)-(x1, y1);
  // such a renderer is skipped for the frame. The default is false: drawn and clipped as usual.
  virtual bool OutsideView(const Affine2& worldToScreen, float x0, float y0, float x1, float y1) const;
};
