/*
 * Scrolls a content object sideways under a window by writing its localPosition.x. The normalized
 * position is not stored: it is derived from the current sizes and transform, and ContentXFor
 * gives the x of both ends to the setter, the drag and the spring. A drag runs through BeginDrag,
 * Drag and EndDrag; while dragging_ is set LateUpdate leaves the content alone, and afterwards it
 * eases any overscroll back.
 */
#include "platform/ui/PageView.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/UIElement.h"

namespace {
// How far content goes when pulled `over` units past an end: less and less, never more than one window.
float Rubber(float over, float window) {
  if (window <= 0) return 0;
  // With a 720 unit window, a pull of 720 units gives (1 - 1 / 1.55) * 720, about 255 units.
  return (1 - 1 / (over * 0.55f / window + 1)) * window;
}

float ContentWidth(const GameObject& content) {
  const UIElement* e = content.GetComponent<UIElement>();
  // The content's own scale counts because the width is needed in its parent's units; abs keeps a
  // mirrored content's width positive.
  return e ? e->size.x * std::abs(content.transform().localScale.x) : 0;
}

float ContentPivotOffset(const GameObject& content) {
  const UIElement* e = content.GetComponent<UIElement>();
  return e ? e->pivot.x * ContentWidth(content) : 0;
}
}  // namespace

float PageView::WindowWidth() const {
  const UIElement* e = GetComponent<UIElement>();
  return e ? e->size.x : 0;
}

float PageView::ScrollRange() const {
  const GameObject* c = content.get();
  return c ? std::max(0.0f, ContentWidth(*c) - WindowWidth()) : 0;
}

float PageView::ContentXFor(float normalized) const {
  const UIElement* e = GetComponent<UIElement>();
  const GameObject* c = content.get();
  if (!e || !c) return 0;
  // At 0 the left edges meet, at 1 the right edges. A centred 720 window (left -360) over centred
  // 2160 content has range 1440 and pivot offset 1080, so x runs from 720 to -720.
  return e->left() - normalized * ScrollRange() + ContentPivotOffset(*c);
}

float PageView::horizontalNormalizedPosition() const {
  const GameObject* c = content.get();
  const UIElement* e = GetComponent<UIElement>();
  const float range = ScrollRange();
  if (!c || !e || range <= 0) return 0;
  const float contentLeft = c->transform().localPosition.x - ContentPivotOffset(*c);
  return (e->left() - contentLeft) / range;
}

void PageView::SetHorizontalNormalizedPosition(float value) {
  GameObject* c = content.get();
  if (!c || std::isnan(value)) return;
  c->transform().localPosition.x = ContentXFor(value);
}

namespace {
float LocalX(const Component& view, Vector2 canvasPoint) {
  const UIElement* e = view.GetComponent<UIElement>();
  if (!e) return canvasPoint.x;
  // Pointer positions are taken into the view's own frame, so the content keeps up with the
  // pointer in a scaled or rotated view.
  return e->LocalToCanvasMatrix().Inverse().Apply(canvasPoint).x;
}
}  // namespace

void PageView::BeginDrag(Vector2 canvasPoint) {
  GameObject* c = content.get();
  if (dragging_ || !c || !isActiveAndEnabled()) return;
  dragging_ = true;
  dragStartPointer_ = canvasPoint;
  dragStartContentX_ = c->transform().localPosition.x;
  OnBeginDrag();
}

void PageView::Drag(Vector2 canvasPoint) {
  GameObject* c = content.get();
  if (!dragging_ || !c) return;
  // Measured from the start of the drag, not from the last move, so the resistance does not build
  // up on itself.
  const float raw = dragStartContentX_ + LocalX(*this, canvasPoint) - LocalX(*this, dragStartPointer_);
  const float maxX = ContentXFor(0), minX = ContentXFor(1);
  const float window = WindowWidth();
  float x = raw;
  if (raw > maxX) x = maxX + Rubber(raw - maxX, window);
  if (raw < minX) x = minX - Rubber(minX - raw, window);
  c->transform().localPosition.x = x;
}

void PageView::EndDrag() {
  if (!dragging_) return;
  // Cleared before the event, so handlers see isDragging() false and a nested EndDrag returns at
  // once.
  dragging_ = false;
  OnEndDrag();
}

void PageView::OnBeginDrag() {
  onBeginDrag.Invoke();
}

void PageView::OnEndDrag() {
  onEndDrag.Invoke();
}

void PageView::LateUpdate() {
  GameObject* c = content.get();
  if (dragging_ || !c || !GetComponent<UIElement>()) return;
  // Spring back from an overscroll, in real time so a paused game still settles its menus.
  const float maxX = ContentXFor(0), minX = ContentXFor(1);
  float& x = c->transform().localPosition.x;
  const float target = std::clamp(x, minX, maxX);
  if (x == target) return;
  // Covers a share of the remaining distance: 0.02 s at elasticity 0.1 moves a fifth of it. The
  // cap at 1 prevents overshoot on long frames.
  const float t = elasticity > 0 ? std::min(1.0f, Time::unscaledDeltaTime / elasticity) : 1.0f;
  x += (target - x) * t;
  // Easing alone would only creep closer, so the last half unit is closed in one step.
  if (std::abs(target - x) < 0.5f) x = target;
}

void PageView::OnDisable() {
  // A drag always ends with its end event, so owners never stay in a dragging state.
  EndDrag();
}
