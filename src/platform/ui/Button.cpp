/*
 * Counts the presses holding the button and picks its tint from that count, which is updated
 * before listeners run.
 */
#include "platform/ui/Button.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/UISystem.h"

Color Button::CurrentTint() const {
  if (!IsInteractable()) return disabledTint;
  return holders_ > 0 ? pressedTint : normalTint;
}

void Button::NotifyPress() {
  ++holders_;
  onPress.Invoke();
}

void Button::NotifyRelease(bool click) {
  // OnDisable zeroes the count, so a late release must not push it negative.
  if (holders_ > 0) --holders_;
  onRelease.Invoke();
  if (click) onClick.Invoke();
}

void Button::Awake() {
  gameObject()->scene()->System<UISystem>().AddButton(this);
}
