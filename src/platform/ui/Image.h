#pragma once

#include <vector>

#include "platform/core/Vector2.h"
#include "platform/ui/Graphic.h"

class Sprite;

// A sprite (null: a plain rectangle) stretched over its UIElement rectangle and tinted by color.
// Filled images show only fillAmount (0..1, clamped) of it: horizontally from the left or right,
// vertically from the bottom or top, or radially (a clock hand sweep from the top, clockwise or not).
class Image : public Graphic {
 public:
  enum class Type { Simple, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };
  // Horizontal: Left or Right; Vertical: Bottom or Top; Radial360: Top (the sweep starts at twelve).
  enum class FillOrigin { Left, Right, Bottom, Top };

  Image() = default;
  explicit Image(Sprite* s, Color c = Color::white()) : sprite(s) { color = c; }

  Sprite* sprite = nullptr;
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  FillOrigin fillOrigin = FillOrigin::Left;
  bool fillClockwise = true;
  bool preserveAspect = false;  // fit the sprite's aspect inside the rectangle

  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);

  // The visible part as triangles in the element's local frame (canvas units) with texture coordinates
  // (0..1, v down). Empty when nothing shows.
  struct Geometry {
    std::vector<Vector2> positions;
    std::vector<Vector2> uvs;
    std::vector<int> indices;
  };
  Geometry BuildGeometry() const;

  void DrawUI(Graphics& graphics, const Affine2& elementToScreen, float pixelsPerUnit,
              Color drawColor) override;

 private:
  float fillAmount_ = 1;
};
