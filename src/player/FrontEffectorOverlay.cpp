/*
 * Builds the flash state machine and paints the overlay from it every frame. The Animator supplies
 * the timing: a trigger enters a flash state and the exit time leads back to Idle. LateUpdate only
 * reads the current state and its progress, so it keeps no state of its own.
 */
#include "player/FrontEffectorOverlay.h"

#include <algorithm>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/ui/Graphic.h"

std::shared_ptr<const AnimatorController> FrontEffectorOverlay::MakeController() {
  auto controller = std::make_shared<AnimatorController>("FrontEffector");
  controller->AddTrigger("Red").AddTrigger("White");
  controller->AddState("Idle", nullptr);
  controller->AddState("Red", std::make_shared<AnimationClip>("FlashRed", kFlashSeconds));
  controller->AddState("White", std::make_shared<AnimationClip>("FlashWhite", kFlashSeconds));
  controller->AddAnyStateTransition("Red").When("Red").ToSelf();
  controller->AddAnyStateTransition("White").When("White").ToSelf();
  controller->AddTransition("Red", "Idle").ExitTime(1);
  controller->AddTransition("White", "Idle").ExitTime(1);
  return controller;
}

void FrontEffectorOverlay::LateUpdate() {
  Graphic* graphic = overlay.get();
  if (!graphic) return;
  const Animator* anim = animator.get();
  // Stays clear when the animator is missing, so the overlay cannot be left tinted.
  Color c = Color::clear();
  if (anim && (anim->IsInState("Red") || anim->IsInState("White"))) {
    c = anim->IsInState("Red") ? red : white;
    // Ease out: a bright start that fades quickly, then lingers faintly.
    const float left = 1 - std::clamp(anim->normalizedTime(), 0.0f, 1.0f);
    // Halfway through a red flash left is 0.5, so alpha is 0.75 x 0.25 = 0.1875.
    c.a *= left * left;
  }
  graphic->color = c;
}
