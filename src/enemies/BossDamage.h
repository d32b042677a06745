#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Text;

// The floating damage number of a survived boss hit ("-12"). Its number arrives right after it is made,
// by the operation "SetText" (an int); it rises 1.25 units per second and is gone after 2 seconds.
class BossDamage : public Component {
 public:
  static constexpr float kRiseSpeed = 1.25f;
  static constexpr float kLifetime = 2;

  BossDamage();

  Ref<Text> txtDamage;
  Transform* myTransform = nullptr;

  void SetText(int damage);
  // "-" followed by the damage in decimal digits.
  static std::string TextFor(int damage);

 protected:
  void Start() override;
  void Update() override;
};
