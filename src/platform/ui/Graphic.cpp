/*
 * Multiplies a graphic's own colour, channel by channel, by the tint of a Button on the same
 * object, or by white without one.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIElement.h"

UIElement* Graphic::element() const {
  return GetComponent<UIElement>();
}

Color Graphic::DrawColor() const {
  Color tint = Color::white();
  if (const Button* b = GetComponent<Button>()) tint = b->CurrentTint();
  return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
}
