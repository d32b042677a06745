#pragma once

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class SpriteRenderer;

// The light beside a floor's elevator: lit while the player is on that floor.
class Elevator : public Component {
 public:
  Ref<SpriteRenderer> Light;
  Color OnLight = Color::FromHex(0x7dff8a);
  Color OffLight = Color::FromHex(0x5a2a2a);

  void SetLight(bool state);
};
