#pragma once

#include "platform/core/Affine2.h"
#include "platform/core/Color.h"
#include "platform/core/Component.h"

class Graphics;
class UIElement;

// Base of the UI objects that draw (Panel, Text, Image). They draw their object's UIElement rectangle,
// in tree order on their canvas (later siblings on top). A Button on the same object tints them while
// pressed or not interactable.
// raycastTarget: the graphic swallows pointer presses on it, so buttons drawn beneath it are not hit
// (a modal dialog's backdrop). Off by default: presses reach the top-most button under the pointer.
class Graphic : public Component {
 public:
  Color color = Color::white();
  bool raycastTarget = false;

  UIElement* element() const;
  // elementToScreen maps the element's local frame to output pixels; pixelsPerUnit is the canvas scale;
  // drawColor is DrawColor().
  virtual void DrawUI(Graphics& graphics, const Affine2& elementToScreen, float pixelsPerUnit,
                      Color drawColor) = 0;
  // The colour drawn: color times the tint of a Button on the same object.
  Color DrawColor() const;
};
