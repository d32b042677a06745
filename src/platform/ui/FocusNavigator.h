#pragma once

#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"

class Button;
class GameObject;
class Scene;

// The gamepad's way through a panel: a focus ring over one button, moved by direction (d-pad, left stick)
// to the nearest button that way, and pressed by the pad's A. No list of buttons per panel: the candidates
// are the buttons a pointer could press now at their centre (shown, interactable, focusable, not covered
// by an overlay or a dialog), so every panel, and any added later, is covered, in an order that follows
// where its buttons are. The ring is drawn on a canvas of its own above all others, made at first use.
class FocusNavigator {
 public:
  static constexpr int kRingSortingOrder = 100000;
  static constexpr float kRingWidth = 6;  // canvas units, outside the button's rectangle

  explicit FocusNavigator(Scene& scene) : scene_(scene) {}

  // Moves the focus toward `direction` (canvas axes, y up) among the candidates; with no focus yet, or
  // the focused button no longer a candidate, focuses the first candidate (top row first, then left).
  void Move(Vector2 direction, const std::vector<Button*>& candidates);
  // The pad's A: a press of the focused button on down, its release with a click on up. With no focus,
  // a down shows the ring on the first candidate.
  void Press(bool down, const std::vector<Button*>& candidates);
  // A pointer took over: the ring goes (the focus is kept for the next pad move).
  void Hide();
  // Once a frame: drops a focus that is no longer a candidate, and places the ring.
  void Follow(const std::vector<Button*>& candidates);

  Button* focused() const { return focused_.get(); }
  bool ringShown() const { return shown_ && focused_.get() != nullptr; }

 private:
  static Button* First(const std::vector<Button*>& candidates);
  void PlaceRing();

  Scene& scene_;
  Ref<Button> focused_;
  Ref<Button> held_;  // pressed by A, released by its up
  Ref<GameObject> ring_;
  bool shown_ = false;
};
