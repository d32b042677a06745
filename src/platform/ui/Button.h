#pragma once

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/ui/UIEvent.h"

// A pressable UI rectangle (its object's UIElement). UISystem routes pointers and keys to it:
//   onPress   when a pointer (or bound key, or Press by name) goes down on it
//   onRelease when that pointer goes up, wherever it is
//   onClick   after onRelease, when the pointer is still over the button (keys and names: always)
// Each pointer holds at most one button; several pointers may hold several buttons at once.
// Only active, enabled and interactable buttons are hit. Graphics on the same object are tinted
// pressedTint while held and disabledTint while not interactable.
class Button : public Component {
 public:
  bool interactable = true;
  // Whether the gamepad's focus ring may land on it (FocusNavigator); buttons held rather than pressed,
  // such as the screen-wide shot buttons, are reached by their own pad buttons instead.
  bool focusable = true;
  UIEvent onPress;
  UIEvent onRelease;
  UIEvent onClick;
  Color normalTint = Color::white();
  Color pressedTint{0.78f, 0.78f, 0.78f, 1};
  Color disabledTint{0.78f, 0.78f, 0.78f, 0.5f};

  // Whether the button takes presses now.
  bool IsInteractable() const { return interactable && isActiveAndEnabled(); }
  bool isPressed() const { return holders_ > 0; }
  Color CurrentTint() const;

  // Called by UISystem (and usable by tools): each press is matched by one release.
  void NotifyPress();
  void NotifyRelease(bool click);

 protected:
  void Awake() override;
  void OnDisable() override { holders_ = 0; }

 private:
  int holders_ = 0;
};
