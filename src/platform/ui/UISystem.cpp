#include "platform/ui/UISystem.h"

#include <algorithm>
#include <cctype>

#include "platform/core/ComponentCast.h"
#include "platform/core/GameObject.h"
#include "platform/core/RefList.h"
#include "platform/core/Scene.h"
#include "platform/render/Graphics.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasLayout.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PageView.h"
#include "platform/ui/UIElement.h"

namespace {
std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// What a point hits on one object: a button, a page view window, or a graphic that swallows presses.
bool IsHitCandidate(const GameObject& object, Vector2 p) {
  const UIElement* e = object.GetComponent<UIElement>();
  if (!e || !e->ContainsCanvasPoint(p)) return false;
  if (const Button* b = object.GetComponent<Button>(); b && b->IsInteractable()) return true;
  if (const PageView* v = object.GetComponent<PageView>(); v && v->isActiveAndEnabled()) return true;
  for (const auto& c : object.components())
    if (const auto* g = ComponentCast<Graphic>(c.get()); g && g->enabled() && g->raycastTarget) return true;
  return false;
}

// The top-most candidate below object: later children are drawn later, so they are searched first.
const GameObject* TopHit(const GameObject& object, Vector2 p, bool isRoot) {
  if (!object.activeSelf()) return nullptr;
  if (!isRoot && object.GetComponent<Canvas>()) return nullptr;  // searched as a canvas of its own
  if (const PageView* v = object.GetComponent<PageView>(); v && v->clipContent) {
    const UIElement* e = object.GetComponent<UIElement>();
    if (e && !e->ContainsCanvasPoint(p)) return nullptr;  // clipped away: nothing below shows here
  }
  const auto& kids = object.children();
  for (auto it = kids.rbegin(); it != kids.rend(); ++it)
    if (const GameObject* hit = TopHit(**it, p, false)) return hit;
  return IsHitCandidate(object, p) ? &object : nullptr;
}
}  // namespace

struct UISystem::HitResult {
  Button* button = nullptr;
  PageView* view = nullptr;
};

UISystem::UISystem(Scene& scene) : scene_(scene), focus_(std::make_unique<FocusNavigator>(scene)) {}

UISystem::~UISystem() = default;

UISystem::HitResult UISystem::HitTest(Vector2 canvasPoint) const {
  const std::vector<Canvas*> canvases = Canvas::InDrawOrder(scene_);
  HitResult result;
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    // Canvas units are relative to each canvas object; canvases normally sit at the origin.
    const Vector2 p = canvasPoint;
    const GameObject* hit = TopHit(*(*it)->gameObject(), p, true);
    if (!hit) continue;
    // The press belongs to the nearest button at or above the hit; a drag to the nearest page view.
    for (const GameObject* g = hit; g; g = g->parent()) {
      Button* b = g->GetComponent<Button>();
      if (b && !result.button && b->IsInteractable()) result.button = b;
      PageView* v = g->GetComponent<PageView>();
      if (v && !result.view && v->isActiveAndEnabled()) result.view = v;
      if (g->GetComponent<Canvas>()) break;
    }
    return result;
  }
  return result;
}

Button* UISystem::ButtonAt(Vector2 canvasPoint) const {
  return HitTest(canvasPoint).button;
}

void UISystem::AddButton(Button* button) {
  AppendKeepingLive(buttons_, button);
}

std::vector<Button*> UISystem::Buttons() const {
  std::vector<Button*> live;
  for (const Ref<Button>& ref : buttons_)
    if (Button* b = ref.get()) live.push_back(b);
  return live;
}

Button* UISystem::FindButton(std::string_view buttonName) const {
  // Mostly one button has the name: found among the buttons. Several: the first in tree order, below.
  Button* only = nullptr;
  int found = 0;
  for (const Ref<Button>& ref : buttons_) {
    Button* b = ref.get();
    if (!b || b->gameObject()->name != buttonName || !b->IsInteractable()) continue;
    if (b->gameObject()->GetComponent<Button>() != b) continue;  // the object's first button answers
    only = b;
    if (++found > 1) break;
  }
  if (found <= 1) return only;
  std::vector<const GameObject*> stack;
  for (auto it = scene_.roots().rbegin(); it != scene_.roots().rend(); ++it) stack.push_back(it->get());
  while (!stack.empty()) {
    const GameObject* g = stack.back();
    stack.pop_back();
    if (!g->activeInHierarchy()) continue;
    if (g->name == buttonName)
      if (Button* b = g->GetComponent<Button>(); b && b->IsInteractable()) return b;
    const auto& kids = g->children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(it->get());
  }
  return nullptr;
}

void UISystem::SetWindowSize(int w, int h) {
  windowW_ = w;
  windowH_ = h;
}

void UISystem::WindowSize(int& w, int& h) const {
  if (windowW_ > 0 && windowH_ > 0) {
    w = windowW_;
    h = windowH_;
    return;
  }
  if (Graphics* g = RenderSystem::graphics()) {
    Graphics::Size s = g->windowSize();
    if (s.w > 0 && s.h > 0) {
      w = s.w;
      h = s.h;
      return;
    }
  }
  w = static_cast<int>(Canvas::kWidth);
  h = static_cast<int>(Canvas::kHeight);
}

Vector2 UISystem::WindowToCanvas(Vector2 windowPixels) const {
  int w, h;
  WindowSize(w, h);
  return Canvas::WindowToCanvas(windowPixels, w, h);
}

Vector2 UISystem::CanvasToWindow(Vector2 canvasUnits) const {
  int w, h;
  WindowSize(w, h);
  return Canvas::CanvasToWindow(canvasUnits, w, h);
}

void UISystem::PointerDown(int pointerId, Vector2 windowPixels) {
  PointerDownCanvas(pointerId, WindowToCanvas(windowPixels));
}
void UISystem::PointerMove(int pointerId, Vector2 windowPixels) {
  PointerMoveCanvas(pointerId, WindowToCanvas(windowPixels));
}
void UISystem::PointerUp(int pointerId, Vector2 windowPixels) {
  PointerUpCanvas(pointerId, WindowToCanvas(windowPixels));
}
void UISystem::Tap(RecordEvent::Kind kind, int pointerId, Vector2 at, std::string_view name, bool down) {
  if (!tap_) return;
  RecordEvent e;
  e.kind = kind;
  e.pointer = pointerId;
  e.x = at.x;
  e.y = at.y;
  e.name = std::string(name);
  e.down = down;
  tap_(e);
}

void UISystem::PointerDownCanvas(int pointerId, Vector2 canvasUnits) {
  Tap(RecordEvent::Kind::PointerDown, pointerId, canvasUnits);
  queue_.push_back({Kind::Down, pointerId, canvasUnits, {}});
}
void UISystem::PointerMoveCanvas(int pointerId, Vector2 canvasUnits) {
  if (!MoveCanDrag(pointerId)) return;
  Tap(RecordEvent::Kind::PointerMove, pointerId, canvasUnits);
  queue_.push_back({Kind::Move, pointerId, canvasUnits, {}});
}
bool UISystem::MoveCanDrag(int pointerId) const {
  // RouteMove acts only on a pointer held on a page view. When this move is routed, the pointer is as
  // its last down or up queued before it leaves it (a down: perhaps on a view, so kept), or else as it
  // is now; a view once gone never comes back to it.
  for (auto e = queue_.rbegin(); e != queue_.rend(); ++e)
    if (e->pointerId == pointerId && (e->kind == Kind::Down || e->kind == Kind::Up))
      return e->kind == Kind::Down;
  const auto it = pointers_.find(pointerId);
  return it != pointers_.end() && it->second.dragCandidate;
}

void UISystem::PointerUpCanvas(int pointerId, Vector2 canvasUnits) {
  Tap(RecordEvent::Kind::PointerUp, pointerId, canvasUnits);
  queue_.push_back({Kind::Up, pointerId, canvasUnits, {}});
}
void UISystem::Key(std::string_view keyName, bool down) {
  Tap(RecordEvent::Kind::Key, 0, {}, keyName, down);
  QueueKey(keyName, down);
}
void UISystem::GamepadButton(std::string_view name, bool down) {
  Tap(RecordEvent::Kind::Pad, 0, {}, name, down);
  queue_.push_back({down ? Kind::PadDown : Kind::PadUp, 0, {}, Lower(name)});
}

std::string UISystem::PadName(std::string_view button) {
  return "pad:" + Lower(button);
}

std::vector<Button*> UISystem::FocusCandidates() const {
  std::vector<Button*> candidates;
  for (const Ref<Button>& ref : buttons_) {
    Button* b = ref.get();
    if (!b || !b->focusable || !b->IsInteractable()) continue;
    const UIElement* e = b->gameObject()->GetComponent<UIElement>();
    if (e && ButtonAt(e->CanvasCenter()) == b) candidates.push_back(b);
  }
  return candidates;
}

void UISystem::RoutePad(const std::string& button, bool down) {
  struct Way {
    const char* name;
    Vector2 direction;
  };
  static const Way ways[] = {{"dpup", {0, 1}},       {"dpdown", {0, -1}},   {"dpleft", {-1, 0}},
                             {"dpright", {1, 0}},    {"stickup", {0, 1}},   {"stickdown", {0, -1}},
                             {"stickleft", {-1, 0}}, {"stickright", {1, 0}}};
  for (const Way& way : ways)
    if (button == way.name) {
      if (down) focus_->Move(way.direction, FocusCandidates());
      return;
    }
  if (button == "a") {
    focus_->Press(down, FocusCandidates());
    return;
  }
  RouteKey(PadName(button), down);
}
void UISystem::QueueKey(std::string_view keyName, bool down) {
  queue_.push_back({down ? Kind::KeyDown : Kind::KeyUp, 0, {}, Lower(keyName)});
}

void UISystem::OnFrameBegin() {
  LayOut();
  RouteQueued();
}

void UISystem::OnFrameEnd() {
  LayOut();
}

void UISystem::LayOut() {
  int w, h;
  WindowSize(w, h);
  CanvasLayout::Apply(scene_, Canvas::HeightFor(w, h), safe_);
}

void UISystem::RouteQueued() {
  // Handlers may queue more input; those events wait for the next frame.
  std::vector<Event> events;
  events.swap(queue_);
  // The ring follows its button (and goes with it) before this frame's input moves it.
  if (focus_->focused()) focus_->Follow(FocusCandidates());
  for (const Event& e : events) {
    switch (e.kind) {
      case Kind::Down:
        RouteDown(e.pointerId, e.canvas);
        break;
      case Kind::Move:
        RouteMove(e.pointerId, e.canvas);
        break;
      case Kind::Up:
        RouteUp(e.pointerId, e.canvas);
        break;
      case Kind::KeyDown:
        RouteKey(e.key, true);
        break;
      case Kind::KeyUp:
        RouteKey(e.key, false);
        break;
      case Kind::PadDown:
        RoutePad(e.key, true);
        break;
      case Kind::PadUp:
        RoutePad(e.key, false);
        break;
      case Kind::Wheel:
        if (wheelAction_) wheelAction_(e.canvas.y);
        break;
    }
  }
}

void UISystem::RouteDown(int id, Vector2 p) {
  focus_->Hide();
  // A down without its up (a lost event) first ends the old press where it is.
  if (auto it = pointers_.find(id); it != pointers_.end()) RouteUp(id, p);
  HitResult hit = HitTest(p);
  Pointer state;
  state.downAt = p;
  state.dragCandidate = hit.view;
  if (hit.button) {
    state.pressed = hit.button;
    pointers_[id] = state;
    hit.button->NotifyPress();
    return;
  }
  if (hit.view) pointers_[id] = state;
}

void UISystem::RouteMove(int id, Vector2 p) {
  auto it = pointers_.find(id);
  if (it == pointers_.end()) return;
  Pointer& state = it->second;
  PageView* view = state.dragCandidate.get();
  if (state.dragging) {
    if (view) view->Drag(p);
    return;
  }
  if (!view || !view->isActiveAndEnabled() || Vector2::Distance(p, state.downAt) <= view->dragThreshold)
    return;
  // A drag belongs to the pointer that started it: a second finger neither moves nor ends it.
  if (view->isDragging()) return;
  state.dragging = true;
  // The drag takes over the pointer: its button is let go without a click.
  if (Button* b = state.pressed.get()) {
    state.pressed = nullptr;
    if (b->isActiveAndEnabled()) b->NotifyRelease(false);
  }
  view->BeginDrag(state.downAt);
  view->Drag(p);
}

void UISystem::RouteUp(int id, Vector2 p) {
  auto it = pointers_.find(id);
  if (it == pointers_.end()) return;
  Pointer state = it->second;
  pointers_.erase(it);
  if (state.dragging) {
    if (PageView* view = state.dragCandidate.get(); view && view->isDragging()) {
      view->Drag(p);
      view->EndDrag();
    }
    return;
  }
  Button* b = state.pressed.get();
  if (!b) return;
  // A release reaches the button that was pressed even if it was hidden meanwhile (a pause over a
  // held shot button); only a shown button can be clicked.
  const bool over = b->isActiveAndEnabled() && b->IsInteractable() && HitTest(p).button == b;
  b->NotifyRelease(over);
}

void UISystem::RouteKey(const std::string& key, bool down) {
  bool& isDown = keyDown_[key];
  if (down == isDown) return;  // key repeat, or an up without its down
  isDown = down;
  auto binding = bindings_.find(key);
  if (down) {
    if (binding == bindings_.end()) return;
    // Copies: the action may rebind keys.
    std::string buttonName = binding->second.buttonName;
    std::function<void()> action = binding->second.action;
    if (!buttonName.empty()) {
      if (Button* b = FindButton(buttonName)) {
        keyHeld_[key] = b;
        b->NotifyPress();
      }
    }
    if (action) action();
    return;
  }
  auto held = keyHeld_.find(key);
  if (held == keyHeld_.end()) return;
  Button* b = held->second.get();
  keyHeld_.erase(held);
  if (b) b->NotifyRelease(b->isActiveAndEnabled() && b->IsInteractable());
}

bool UISystem::Press(std::string_view buttonName) {
  Tap(RecordEvent::Kind::Press, 0, {}, buttonName);
  Button* b = FindButton(buttonName);
  if (!b) return false;
  std::string name(buttonName);
  // A second press by name without a release first lets go of the first one.
  if (auto it = nameHeld_.find(name); it != nameHeld_.end()) {
    Button* old = it->second.get();
    nameHeld_.erase(it);
    if (old && old->isActiveAndEnabled()) old->NotifyRelease(false);
  }
  nameHeld_[name] = b;
  b->NotifyPress();
  return true;
}

bool UISystem::Release(std::string_view buttonName) {
  Tap(RecordEvent::Kind::Release, 0, {}, buttonName);
  std::string name(buttonName);
  if (auto it = nameHeld_.find(name); it != nameHeld_.end()) {
    Button* b = it->second.get();
    nameHeld_.erase(it);
    if (!b) return false;
    b->NotifyRelease(b->isActiveAndEnabled() && b->IsInteractable());
    return true;
  }
  // Not held by name: the release alone, without a click.
  Button* b = FindButton(buttonName);
  if (!b) return false;
  b->NotifyRelease(false);
  return true;
}

bool UISystem::Click(std::string_view buttonName) {
  Tap(RecordEvent::Kind::Click, 0, {}, buttonName);
  Button* b = FindButton(buttonName);
  if (!b) return false;
  b->NotifyPress();
  if (b->isActiveAndEnabled()) b->NotifyRelease(b->IsInteractable());
  return true;
}

void UISystem::BindKeyToButton(std::string_view keyName, std::string_view buttonObjectName,
                               std::function<void()> alsoOnDown) {
  Binding& b = bindings_[Lower(keyName)];
  b.buttonName = std::string(buttonObjectName);
  b.action = std::move(alsoOnDown);
}

void UISystem::Wheel(float steps) {
  Tap(RecordEvent::Kind::Wheel, 0, {steps, 0});
  queue_.push_back({Kind::Wheel, 0, {0, steps}, {}});
}

void UISystem::SetWheelAction(std::function<void(float)> action) {
  wheelAction_ = std::move(action);
}

void UISystem::BindKeyToAction(std::string_view keyName, std::function<void()> action) {
  Binding& b = bindings_[Lower(keyName)];
  b.buttonName.clear();
  b.action = std::move(action);
}

void UISystem::UnbindKey(std::string_view keyName) {
  bindings_.erase(Lower(keyName));
}

void UISystem::ClearBindings() {
  bindings_.clear();
}
