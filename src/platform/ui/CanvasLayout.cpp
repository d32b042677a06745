#include "platform/ui/CanvasLayout.h"

#include <algorithm>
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

// The smallest gap (canvas units) the middle band keeps from an edge band that has moved toward it.
constexpr float kGap = 24;

// Lower and upper edge of a child as authored: its place and size before any layout.
struct Span {
  float bottom, top;
};
Span AuthoredSpan(const GameObject& child, const UIElement& e, const UIEdgeAnchor& a) {
  const float y = child.transform().localPosition.y - a.shiftY;
  const float half = (e.size.y - a.stretchY) / 2 * std::fabs(child.transform().localScale.y / a.scale);
  return {y - half, y + half};
}

// The lowest edge of the top band as authored on 1280 units and where it is now, and the highest edge
// of the bottom band likewise: at first the screen's edges (inside the safe area), then the edges of the
// screens above and of the screen's own edge-band objects.
struct Edges {
  float topWas, topNow, bottomWas, bottomNow;
};

// Moves a child's y by `shift` from its authored place (the last layout's shift taken back first).
void ShiftTo(GameObject& object, UIEdgeAnchor& a, float shift) {
  if (shift == a.shiftY) return;
  object.transform().localPosition.y += shift - a.shiftY;
  a.shiftY = shift;
}

// A child's band, shift and stretch, from the authored place and the canvas's added height.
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
      return;  // FitMiddleBand places it
  }
  ShiftTo(object, a, shift);
  if (stretch != a.stretchY) {
    e->size.y += stretch - a.stretchY;
    a.stretchY = stretch;
  }
}

// Where the edge bands moved into the middle band (insets deeper than the height added: a 16:9 screen
// with a notch and a gesture bar), the middle band's objects are moved, and if need be scaled together,
// into the room left between them, keeping the gap they were made with up to kGap (or the overlap they
// were made with). Elsewhere they stay as authored.
void FitMiddleBand(GameObject& screen, Edges& edges) {
  bool any = false;
  float low = 0, high = 0;  // the middle band as authored
  for (const auto& child : screen.children()) {
    const UIElement* e = child->GetComponent<UIElement>();
    const UIEdgeAnchor* a = child->GetComponent<UIEdgeAnchor>();
    if (!e || !a) continue;
    const Span was = AuthoredSpan(*child, *e, *a);
    switch (a->band) {
      case UIEdgeAnchor::eBand::TOP:
        edges.topWas = std::min(edges.topWas, was.bottom);
        edges.topNow = std::min(edges.topNow, was.bottom + a->shiftY);
        break;
      case UIEdgeAnchor::eBand::BOTTOM:
        edges.bottomWas = std::max(edges.bottomWas, was.top);
        edges.bottomNow = std::max(edges.bottomNow, was.top + a->shiftY);
        break;
      case UIEdgeAnchor::eBand::MIDDLE:
        low = any ? std::min(low, was.bottom) : was.bottom;
        high = any ? std::max(high, was.top) : was.top;
        any = true;
        break;
      case UIEdgeAnchor::eBand::SCREEN:
        break;
    }
  }
  if (!any) return;
  const float gapTop = edges.topWas - high, gapBottom = low - edges.bottomWas;
  const float roomTop =
      gapTop >= 0 ? edges.topNow - std::min(gapTop, kGap) : high + (edges.topNow - edges.topWas);
  const float roomBottom = gapBottom >= 0 ? edges.bottomNow + std::min(gapBottom, kGap)
                                          : low + (edges.bottomNow - edges.bottomWas);
  float scale = 1, shift = 0;
  if (high - low > roomTop - roomBottom && roomTop > roomBottom) {
    scale = (roomTop - roomBottom) / (high - low);
    shift = (roomTop + roomBottom) / 2 - (high + low) / 2;
  } else if (high > roomTop) {
    shift = roomTop - high;
  } else if (low < roomBottom) {
    shift = roomBottom - low;
  }
  const float centre = (high + low) / 2;
  for (const auto& child : screen.children()) {
    UIEdgeAnchor* a = child->GetComponent<UIEdgeAnchor>();
    if (!a || a->band != UIEdgeAnchor::eBand::MIDDLE) continue;
    Transform& t = child->transform();
    const float y = t.localPosition.y - a->shiftY;
    // Exactly `shift` at scale 1, so where the band stays as authored nothing moves, not even by a
    // rounding: the layout runs again before each drawn frame (a window draws every frame, a replay
    // none), and a rounding it left on a moving object (a floating score) made a window's record differ.
    ShiftTo(*child, *a, (y - centre) * (scale - 1) + shift);
    if (scale != a->scale) {
      t.localScale.x *= scale / a->scale;
      t.localScale.y *= scale / a->scale;
      a->scale = scale;
    }
  }
}

// A screen's children, as authored on 1280 units: extra is the height added (canvas units). Screens
// inside it (overlays of the same area) keep clear of its edge bands too.
void LayOutScreen(GameObject& screen, float extra, const SafeArea& safe, Edges edges) {
  for (const auto& child : screen.children()) Place(*child, false, extra, safe);
  FitMiddleBand(screen, edges);
  for (const auto& child : screen.children())
    if (const UIEdgeAnchor* a = child->GetComponent<UIEdgeAnchor>();
        a && a->band == UIEdgeAnchor::eBand::SCREEN)
      LayOutScreen(*child, extra, safe, edges);
}
}  // namespace

void CanvasLayout::Apply(const Scene& scene, float canvasHeight, const SafeArea& safe) {
  const float extra = canvasHeight - Canvas::kHeight;
  const Edges edges{Canvas::kHeight / 2, canvasHeight / 2 - safe.top, -Canvas::kHeight / 2,
                    -canvasHeight / 2 + safe.bottom};
  for (Canvas* canvas : Canvas::InDrawOrder(scene)) {
    GameObject& root = *canvas->gameObject();
    if (!root.GetComponent<UIElement>()) continue;
    Place(root, true, extra, safe);
    LayOutScreen(root, extra, safe, edges);
  }
}

Vector3 CanvasLayout::AuthoredLocalPosition(const GameObject& object) {
  Vector3 p = object.transform().localPosition;
  if (const UIEdgeAnchor* a = object.GetComponent<UIEdgeAnchor>()) p.y -= a->shiftY;
  return p;
}
