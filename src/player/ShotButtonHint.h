#pragma once

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Button;
class Graphic;

// The faint marking of a shot button's half of the screen: it brightens while the button is held,
// so the player sees which side took the touch.
class ShotButtonHint : public Component {
 public:
  Ref<Button> button;
  Ref<Graphic> glow;
  Color idle{1, 1, 1, 0};
  Color held{1, 1, 1, 0.06f};

 protected:
  void LateUpdate() override;
};
