#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"
#include "platform/ui/UIEvent.h"

class GameObject;

// A horizontally scrolling view: its object's UIElement is the window, `content` (a child with its own
// UIElement, usually pages side by side) moves sideways under it. A pointer that goes down inside the
// window and moves more than dragThreshold canvas units starts a drag (a button pressed by that pointer
// is released without a click); the content follows the pointer until it goes up. Beyond the ends the
// content moves with growing resistance and springs back when let go. There is no inertia: the owner
// places the view after a drag (a game snaps to pages itself).
// horizontalNormalizedPosition: 0 shows the content's left end, 1 its right end (values outside while
// overscrolled). Disabling the component stops drags. Content outside the window is clipped.
class PageView : public Component {
 public:
  Ref<GameObject> content;
  float dragThreshold = 10;  // canvas units
  bool clipContent = true;
  float elasticity = 0.1f;  // seconds to spring back from an overscroll
  UIEvent onBeginDrag;
  UIEvent onEndDrag;

  float horizontalNormalizedPosition() const;
  void SetHorizontalNormalizedPosition(float value);
  bool isDragging() const { return dragging_; }

  // Driven by UISystem; pointer positions in canvas units.
  void BeginDrag(Vector2 canvasPoint);
  void Drag(Vector2 canvasPoint);
  void EndDrag();

 protected:
  // The view's own drag handling; overrides call the base first (it invokes the events).
  virtual void OnBeginDrag();
  virtual void OnEndDrag();
  void LateUpdate() override;
  void OnDisable() override;

 private:
  // Content width minus window width, in the content's parent units (0 when the content fits).
  float ScrollRange() const;
  float WindowWidth() const;
  // Content local x for a normalized position.
  float ContentXFor(float normalized) const;
  bool dragging_ = false;
  Vector2 dragStartPointer_;
  float dragStartContentX_ = 0;
};
