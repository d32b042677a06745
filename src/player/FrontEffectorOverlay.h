#pragma once

#include <memory>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Animator;
class AnimatorController;
class Graphic;

// The full-screen flash over the HUD. Its Animator (the HUD's FrontEffector) takes the triggers "Red"
// (the player died) and "White" (the boss died) into states of the same names; this component turns the
// state's progress into the overlay's colour: full strength at the start, fading out by the end of the
// clip, and clear in every other state.
class FrontEffectorOverlay : public Component {
 public:
  static constexpr float kFlashSeconds = 0.6f;

  Ref<Animator> animator;
  Ref<Graphic> overlay;
  Color red{0.86f, 0.12f, 0.16f, 0.75f};
  Color white{1, 1, 1, 0.9f};

  // The controller of the overlay: "Idle" (entry), "Red", "White", each flash back to "Idle" at its end.
  static std::shared_ptr<const AnimatorController> MakeController();

 protected:
  void LateUpdate() override;
};
