#include "platform/ui/CanvasLayout.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIEdgeAnchor.h"
#include "platform/ui/UIElement.h"

namespace {
// Beyond this distance from the centre (canvas units) an object belongs to the top or bottom edge.
constexpr float kBand = 320;

bool IsScreen(const GameObject& object, const UIElement& e) {
  const Vector3 p = object.transform().localPosition;
  return e.size.x >= Canvas::kWidth - 1 && e.size.y >= Canvas::kHeight - 1 && std::fabs(p.x) < 1 &&
         std::fabs(p.y) < 1;
}

UIEdgeAnchor& AnchorOf(GameObject& object, const UIElement& e, bool root) {
  if (UIEdgeAnchor* a = object.GetComponent<UIEdgeAnchor>()) return *a;
  UIEdgeAnchor& a = *object.AddComponent<UIEdgeAnchor>();
  const float y = object.transform().localPosition.y;
  if (root || IsScreen(object, e))
    a.band = UIEdgeAnchor::eBand::SCREEN;
  else if (y > kBand)
    a.band = UIEdgeAnchor::eBand::TOP;
  else if (y < -kBand)
    a.band = UIEdgeAnchor::eBand::BOTTOM;
  return a;
}

void Place(GameObject& object, bool root, float extra, const SafeArea& safe);

// A screen's children, as authored on 1280 units: extra is the height added (canvas units).
void LayOutScreen(GameObject& screen, float extra, const SafeArea& safe) {
  for (const auto& child : screen.children()) Place(*child, false, extra, safe);
}

void Place(GameObject& object, bool root, float extra, const SafeArea& safe) {
  UIElement* e = object.GetComponent<UIElement>();
  if (e == nullptr) return;
  UIEdgeAnchor& a = AnchorOf(object, *e, root);
  float shift = 0, stretch = 0;
  switch (a.band) {
    case UIEdgeAnchor::eBand::SCREEN:
      stretch = extra;
      break;
    case UIEdgeAnchor::eBand::TOP:
      shift = extra / 2 - safe.top;
      break;
    case UIEdgeAnchor::eBand::BOTTOM:
      shift = -extra / 2 + safe.bottom;
      break;
    case UIEdgeAnchor::eBand::MIDDLE:
      break;
  }
  if (shift != a.shiftY) {
    object.transform().localPosition.y += shift - a.shiftY;
    a.shiftY = shift;
  }
  if (stretch != a.stretchY) {
    e->size.y += stretch - a.stretchY;
    a.stretchY = stretch;
  }
  if (a.band == UIEdgeAnchor::eBand::SCREEN) LayOutScreen(object, extra, safe);
}
}  // namespace

void CanvasLayout::Apply(const Scene& scene, float canvasHeight, const SafeArea& safe) {
  const float extra = canvasHeight - Canvas::kHeight;
  for (Canvas* canvas : Canvas::InDrawOrder(scene)) Place(*canvas->gameObject(), true, extra, safe);
}
