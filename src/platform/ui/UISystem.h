#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/SceneSystem.h"
#include "platform/core/Vector2.h"
#include "platform/record/RecordEvent.h"
#include "platform/ui/SafeArea.h"

class Scene;
class Button;
class FocusNavigator;
class PageView;

// Input routing for a scene's UI. The app shell queues platform events; OnFrameBegin (frame step 1)
// routes them in order to buttons and page views. Rules:
//  - Pointers: the mouse is pointer 0, each touch finger its own id. A press goes to the top-most
//    active, interactable button under it (later canvases and later siblings are on top; a graphic with
//    raycastTarget swallows it); a press on no button does nothing, except that a press inside a page
//    view may become a drag of it. The release goes to the button the pointer pressed (click only if
//    it is still over it).
//  - Keys are bound by name (case-insensitive: "Left", "A", "Escape", "Return", ...). A name bound to a
//    button object presses it on down and releases (and clicks) it on up; a name bound to an action calls
//    it on down. Repeated downs are ignored.
//  - Gamepad buttons have names of their own, bound as PadName(button) ("pad:b", "pad:leftshoulder", the
//    left stick and triggers as "stickleft" ... and "lefttrigger"), so the pad's A is never the keyboard's A.
//    The d-pad and the left stick move the focus ring (FocusNavigator) over the buttons a pointer could
//    press; the pad's A presses the focused button. A pointer going down hides the ring.
//  - The mouse wheel goes to one action (a market flips its pages).
//  - By object name (scripts, bots, tests), at once and not queued: Press, Release, Click. They return
//    false when no active interactable button has that name.
// Window pixels are mapped to canvas units with the window size: SetWindowSize, else the Graphics
// window size, else 720 x 1280.
class UISystem : public SceneSystem {
 public:
  explicit UISystem(Scene& scene);
  ~UISystem() override;

  int order() const override { return SystemOrder::kUI; }
  void OnFrameBegin() override;

  // Queued; routed at the next frame begin.
  void PointerDown(int pointerId, Vector2 windowPixels);
  void PointerMove(int pointerId, Vector2 windowPixels);
  void PointerUp(int pointerId, Vector2 windowPixels);
  // The same with a position in canvas units (origin at the centre, y up). A move counts only for a
  // pointer held on a page view (a drag); any other move (a mouse hovering, a finger resting on a button)
  // would change nothing, so it is dropped here, before it is queued or recorded.
  void PointerDownCanvas(int pointerId, Vector2 canvasUnits);
  void PointerMoveCanvas(int pointerId, Vector2 canvasUnits);
  void PointerUpCanvas(int pointerId, Vector2 canvasUnits);
  void Key(std::string_view keyName, bool down);
  // A gamepad button by SDL's name ("a", "b", "start", "dpup", "leftshoulder", ...) or one of the axis
  // names the application derives ("stickup", "stickdown", "stickleft", "stickright", "lefttrigger",
  // "righttrigger").
  void GamepadButton(std::string_view name, bool down);
  // The binding name of a gamepad button: "pad:" + its lower-case name.
  static std::string PadName(std::string_view button);
  // The buttons the focus ring may land on now: shown, interactable, focusable and pressable at their
  // centre (not covered by an overlay or a dialog).
  std::vector<Button*> FocusCandidates() const;
  FocusNavigator& focus() { return *focus_; }

  bool Press(std::string_view buttonName);
  bool Release(std::string_view buttonName);
  bool Click(std::string_view buttonName);

  // `alsoOnDown`, when given, is called on each key down too (after the button's press, if any).
  void BindKeyToButton(std::string_view keyName, std::string_view buttonObjectName,
                       std::function<void()> alsoOnDown = nullptr);
  // Mouse wheel steps (positive: away from the user, up), queued like the keys and handed to the
  // wheel action.
  void Wheel(float steps);
  void SetWheelAction(std::function<void(float)> action);
  void BindKeyToAction(std::string_view keyName, std::function<void()> action);
  void UnbindKey(std::string_view keyName);
  void ClearBindings();

  // While set, every input call of the kinds above (pointers in canvas units, keys, pad buttons, the
  // wheel, buttons by name) is also handed to `tap` as a record event, before it takes effect: the
  // application records what it routes into the UI (docs/records.md). Calls made while no tap is set
  // (the game's own bot, tests) are not recorded: a replay makes them again by itself.
  void SetInputTap(std::function<void(const RecordEvent&)> tap) { tap_ = std::move(tap); }

  void SetWindowSize(int w, int h);
  // The screen's insets in canvas units (SafeArea); the layout keeps the edges' objects inside them.
  void SetSafeArea(const SafeArea& safe) { safe_ = safe; }
  const SafeArea& safeArea() const { return safe_; }
  // Lays the canvases out for the window's canvas height and the safe area (CanvasLayout): at each frame
  // begin (a new window size or safe area before input is routed) and at each frame end (what the frame
  // moved), drawn or not, so a drawn frame shows the layout and leaves the world an undrawn one leaves.
  void OnFrameEnd() override;
  Vector2 WindowToCanvas(Vector2 windowPixels) const;
  Vector2 CanvasToWindow(Vector2 canvasUnits) const;

  // The top-most active interactable button at a canvas point (null: none, or swallowed).
  Button* ButtonAt(Vector2 canvasPoint) const;
  // The first active interactable button of the scene with that object name.
  Button* FindButton(std::string_view buttonName) const;
  // Every live button of the scene, in the order they woke (for reports of what is on screen).
  std::vector<Button*> Buttons() const;
  // Every button of the scene registers here when it wakes, so FindButton looks among the buttons
  // rather than through the whole scene (the tower holds thousands of objects).
  void AddButton(Button* button);
  // Routes the queued events now (OnFrameBegin does this).
  void RouteQueued();

 private:
  enum class Kind { Down, Move, Up, KeyDown, KeyUp, PadDown, PadUp, Wheel };
  struct Event {
    Kind kind;
    int pointerId = 0;
    Vector2 canvas;
    std::string key;
  };
  struct Pointer {
    Ref<Button> pressed;
    Ref<PageView> dragCandidate;
    bool dragging = false;
    Vector2 downAt;
  };
  struct Binding {
    std::string buttonName;
    std::function<void()> action;
  };

  void RouteDown(int id, Vector2 p);
  void RouteMove(int id, Vector2 p);
  void RouteUp(int id, Vector2 p);
  void RouteKey(const std::string& key, bool down);
  void RoutePad(const std::string& button, bool down);
  struct HitResult;
  HitResult HitTest(Vector2 canvasPoint) const;
  void WindowSize(int& w, int& h) const;
  void Tap(RecordEvent::Kind kind, int pointerId, Vector2 at, std::string_view name = {}, bool down = false);
  // Whether a move of the pointer can drag when it is routed (see PointerMoveCanvas).
  bool MoveCanDrag(int pointerId) const;
  void QueueKey(std::string_view keyName, bool down);

  Scene& scene_;
  std::unique_ptr<FocusNavigator> focus_;
  std::vector<Ref<Button>>
      buttons_;  // every button woken in the scene, the destroyed ones dropped as it grows
  std::vector<Event> queue_;
  std::unordered_map<int, Pointer> pointers_;
  std::unordered_map<std::string, Binding> bindings_;     // key: lower-case name
  std::unordered_map<std::string, Ref<Button>> keyHeld_;  // keys holding a button
  std::unordered_map<std::string, bool> keyDown_;
  std::unordered_map<std::string, Ref<Button>> nameHeld_;  // buttons held by Press(name)
  std::function<void(float)> wheelAction_;
  int windowW_ = 0, windowH_ = 0;
  SafeArea safe_;
  void LayOut();
  std::function<void(const RecordEvent&)> tap_;
};
