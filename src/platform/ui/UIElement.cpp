/*
 * Creates UI objects and relates their rectangles to canvas units. No matrix is kept here, so
 * moving or resizing an element needs no refresh call.
 */
#include "platform/ui/UIElement.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"

GameObject* UIElement::CreateChild(GameObject& parent, std::string name, Vector2 localPosition,
                                   Vector2 size) {
  GameObject* child = parent.CreateChild(std::move(name));
  child->transform().localPosition = {localPosition.x, localPosition.y, 0};
  child->AddComponent<UIElement>(size);
  return child;
}

Canvas* UIElement::canvas() const {
  return gameObject() ? gameObject()->GetComponentInParent<Canvas>() : nullptr;
}

Affine2 UIElement::LocalToCanvasMatrix() const {
  const Affine2 local = transform().localToWorldMatrix();
  Canvas* c = canvas();
  if (!c) return local;
  // Goes through world space and then undoes the canvas's own placement; without a canvas the
  // result stays in world units.
  return c->transform().worldToLocalMatrix() * local;
}

bool UIElement::ContainsCanvasPoint(Vector2 canvasPoint) const {
  const Affine2 m = LocalToCanvasMatrix();
  // An element scaled to zero has no inverse and covers no area, so nothing hits it.
  if (m.Determinant() == 0) return false;
  const Vector2 p = m.Inverse().Apply(canvasPoint);
  return p.x >= left() && p.x <= right() && p.y >= bottom() && p.y <= top();
}

Vector2 UIElement::CanvasCenter() const {
  return LocalToCanvasMatrix().Apply({(left() + right()) / 2, (bottom() + top()) / 2});
}
