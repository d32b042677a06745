#pragma once

#include <string>

#include "platform/core/Affine2.h"
#include "platform/core/Component.h"
#include "platform/core/Vector2.h"

class Canvas;

// The rectangle of a UI object. The object's transform places it: localPosition is in canvas units
// relative to the parent (x right, y up), rotation and scale apply as in the world. The rectangle is
// `size` canvas units with `pivot` (0..1 from bottom left) on the object's position.
// Every drawn or pointer-hit UI object (Panel, Text, Image, Button, PageView) needs one.
class UIElement : public Component {
 public:
  UIElement() = default;
  explicit UIElement(Vector2 boxSize, Vector2 boxPivot = {0.5f, 0.5f}) : size(boxSize), pivot(boxPivot) {}

  Vector2 size{100, 100};
  Vector2 pivot{0.5f, 0.5f};

  // A new child of parent carrying a UIElement, at a local position (canvas units).
  static GameObject* CreateChild(GameObject& parent, std::string name, Vector2 localPosition, Vector2 size);

  // The rectangle in the object's own frame: left, bottom, right, top.
  float left() const { return -pivot.x * size.x; }
  float bottom() const { return -pivot.y * size.y; }
  float right() const { return (1 - pivot.x) * size.x; }
  float top() const { return (1 - pivot.y) * size.y; }

  // The canvas this element is drawn on (nearest in its parents), or null.
  Canvas* canvas() const;
  // Local frame to canvas units (identity for the canvas object itself).
  Affine2 LocalToCanvasMatrix() const;
  // Whether a point in canvas units lies inside the rectangle (edges included).
  bool ContainsCanvasPoint(Vector2 canvasPoint) const;
  // Centre of the rectangle in canvas units.
  Vector2 CanvasCenter() const;
};
