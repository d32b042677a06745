#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Text;

// The rising "HEADSHOT" text of a headshot on a normal enemy. Its words are fixed when it is first
// active, after the hit has raised the headshot bonus: "HEADSHOT" for the first headshot of a chain,
// "HEADSHOT X<bonus>" from the second on. It rises 1.25 units per second and is gone after 4 seconds.
class Headshot : public Component {
 public:
  static constexpr float kRiseSpeed = 1.25f;
  static constexpr float kLifetime = 4;

  Ref<Text> text;
  Transform* myTransform = nullptr;

  // The words for a headshot bonus (the bonus already counts this headshot).
  static std::string TextFor(int headshotBonus);

 protected:
  void Start() override;
  void Update() override;
};
