#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Text;

// A floating "+points" text of one score gain: it rises along its own y axis and removes itself.
// It receives its number as the message "SetText" (an int).
class GotScore : public Component {
 public:
  static constexpr float kLifeSeconds = 1.35f;
  static constexpr float kRiseSpeed = 200;  // panel units per second

  Ref<Text> txtScore;

  // The text becomes "+" followed by the number.
  void SetText(int score);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
};
