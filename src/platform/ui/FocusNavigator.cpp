/*
 * Keeps the gamepad focus on one of the buttons the caller passes in and draws a ring of four bars
 * round it. Move and Press look the focus up in that list and fall back to First when it is not
 * there; Follow only drops such a focus. shown_ and focused_ together decide in PlaceRing whether
 * the ring is drawn, so a change to either has to be followed by a call to it. The list serves one
 * call only; what lasts between calls is held through Ref.
 */
#include "platform/ui/FocusNavigator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIElement.h"

namespace {
constexpr Color kRingColor{1.0f, 0.82f, 0.2f, 1.0f};

// Compares addresses only, so a button that is no longer listed is not dereferenced here.
bool Has(const std::vector<Button*>& list, const Button* b) {
  return b != nullptr && std::find(list.begin(), list.end(), b) != list.end();
}

Vector2 Center(const Button& b) {
  const UIElement* e = b.gameObject()->GetComponent<UIElement>();
  return e ? e->CanvasCenter() : Vector2{};
}

// The button's rectangle in canvas units: centre and size (of its bounding box).
void CanvasBox(const Button& b, Vector2& center, Vector2& size) {
  const UIElement* e = b.gameObject()->GetComponent<UIElement>();
  // Without a UIElement, center and size keep the values the caller gave them.
  if (!e) return;
  const Affine2 m = e->LocalToCanvasMatrix();
  // All four corners are needed: under rotation or a negative scale any of them can be the
  // outermost.
  const Vector2 corners[] = {m.Apply({e->left(), e->bottom()}), m.Apply({e->right(), e->bottom()}),
                             m.Apply({e->left(), e->top()}), m.Apply({e->right(), e->top()})};
  Vector2 lo = corners[0], hi = corners[0];
  for (const Vector2& c : corners) {
    lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
    hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
  }
  center = {(lo.x + hi.x) / 2, (lo.y + hi.y) / 2};
  size = {hi.x - lo.x, hi.y - lo.y};
}
}  // namespace

// An empty list gives null. With the best so far at (50, 300), a button at (-100, 297) replaces
// it: 3 units lower is still the same row, and it is further left.
Button* FocusNavigator::First(const std::vector<Button*>& candidates) {
  Button* best = nullptr;
  Vector2 bestAt;
  for (Button* b : candidates) {
    const Vector2 at = Center(*b);
    // Reading order: the highest row first (rows within a few units are one row), then from the left.
    if (!best || at.y > bestAt.y + 4 || (std::fabs(at.y - bestAt.y) <= 4 && at.x < bestAt.x)) {
      best = b;
      bestAt = at;
    }
  }
  return best;
}

void FocusNavigator::Move(Vector2 direction, const std::vector<Button*>& candidates) {
  shown_ = true;
  Button* from = focused_.get();
  // The direction is ignored here: with nothing valid to move from, this move only brings the
  // focus back.
  if (!Has(candidates, from)) {
    focused_ = First(candidates);
    PlaceRing();
    return;
  }
  const Vector2 origin = Center(*from);
  const float length = std::sqrt(direction.x * direction.x + direction.y * direction.y);
  // A zero direction has no unit vector; the division below needs a length above zero.
  if (length <= 0) return;
  const Vector2 d{direction.x / length, direction.y / length};
  Button* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  for (Button* b : candidates) {
    if (b == from) continue;
    const Vector2 delta = Center(*b) - origin;
    // For a push to the right, a button at offset (100, 30) has along 100 and across 30, score
    // 160; one at (150, 0) scores 150 and wins although the first is closer.
    const float along = delta.x * d.x + delta.y * d.y;
    if (along <= 1) continue;  // not that way
    const float across = std::fabs(delta.x * d.y - delta.y * d.x);
    // Within a 60 degree cone of the direction; the nearest, with sideways distance counting double.
    if (across > along * 1.8f) continue;
    const float score = along + 2 * across;
    if (score < bestScore) {
      bestScore = score;
      best = b;
    }
  }
  // With no button that way the focus stays where it is.
  if (best) focused_ = best;
  PlaceRing();
}

void FocusNavigator::Press(bool down, const std::vector<Button*>& candidates) {
  if (down) {
    Button* b = focused_.get();
    // While the ring is hidden, a down only reveals it: nothing is pressed, because the player
    // could not see which button would be.
    if (!shown_ || !Has(candidates, b)) {
      shown_ = true;
      if (!Has(candidates, b)) focused_ = First(candidates);
      PlaceRing();
      return;
    }
    // The up goes to this button even if the focus has moved on by then.
    held_ = b;
    b->NotifyPress();
    return;
  }
  Button* held = held_.get();
  // Cleared before the release is sent, so its handlers find nothing held.
  held_ = nullptr;
  // A press always ends in its release; the click only while the button still takes presses.
  if (held) held->NotifyRelease(held->IsInteractable());
}

void FocusNavigator::Hide() {
  shown_ = false;
  if (GameObject* ring = ring_.get()) ring->SetActive(false);
}

void FocusNavigator::Follow(const std::vector<Button*>& candidates) {
  // shown_ stays as it is, so PlaceRing hides the ring now and the next Move shows it on the first
  // candidate.
  if (focused_.get() && !Has(candidates, focused_.get())) focused_ = nullptr;
  PlaceRing();
}

void FocusNavigator::PlaceRing() {
  Button* b = focused_.get();
  if (!shown_ || !b) {
    if (GameObject* ring = ring_.get()) ring->SetActive(false);
    return;
  }
  if (!ring_.get()) {
    GameObject* root = scene_.CreateObject("FocusRing");
    root->AddComponent<UIElement>(Vector2(Canvas::kWidth, Canvas::kHeight));
    root->AddComponent<Canvas>()->sortingOrder = kRingSortingOrder;
    GameObject* ring = UIElement::CreateChild(*root, "Ring", {0, 0}, {100, 100});
    for (const char* side : {"Top", "Bottom", "Left", "Right"})
      UIElement::CreateChild(*ring, side, {0, 0}, {1, 1})->AddComponent<Image>(nullptr, kRingColor);
    // ring_ is the canvas root, not the "Ring" child, so SetActive on it switches all four bars.
    ring_ = root;
  }
  Vector2 center, size;
  CanvasBox(*b, center, size);
  GameObject* root = ring_.get();
  root->SetActive(true);
  Transform* ring = root->transform().Find("Ring");
  if (!ring) return;
  ring->localPosition = {center.x, center.y, 0};
  // Outer size of the ring. A 200 by 80 button gives 212 by 92; the top bar's centre is at (92 -
  // 6) / 2 = 43, so it spans 40 to 46 and starts right at the button's edge.
  const float w = size.x + 2 * kRingWidth, h = size.y + 2 * kRingWidth;
  struct Side {
    const char* name;
    Vector2 at, size;
  } sides[] = {{"Top", {0, (h - kRingWidth) / 2}, {w, kRingWidth}},
               {"Bottom", {0, -(h - kRingWidth) / 2}, {w, kRingWidth}},
               {"Left", {-(w - kRingWidth) / 2, 0}, {kRingWidth, h}},
               {"Right", {(w - kRingWidth) / 2, 0}, {kRingWidth, h}}};
  for (const Side& s : sides)
    if (Transform* t = ring->Find(s.name)) {
      t->localPosition = {s.at.x, s.at.y, 0};
      if (UIElement* e = t->gameObject().GetComponent<UIElement>()) e->size = s.size;
    }
}
