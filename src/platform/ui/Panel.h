#pragma once

#include "platform/ui/Graphic.h"

// A filled rectangle of its UIElement's size; cornerRadius (canvas units) rounds its corners.
class Panel : public Graphic {
 public:
  Panel() = default;
  explicit Panel(Color c, float radius = 0) {
    color = c;
    cornerRadius = radius;
  }

  float cornerRadius = 0;

  void DrawUI(Graphics& graphics, const Affine2& elementToScreen, float pixelsPerUnit,
              Color drawColor) override;
};
