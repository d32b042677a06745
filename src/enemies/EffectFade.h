#pragma once

#include "platform/core/Component.h"

class SpriteRenderer;
class Text;

// The look of a short-lived visual over time, from when it is first active: after `delay` seconds its
// sprite and text (on its own object) fade from their authored alpha to nothing over `duration`
// seconds, while its scale goes from the authored scale to endScale times it. Purely visual; removing
// the object is up to its owner.
class EffectFade : public Component {
 public:
  EffectFade() = default;
  EffectFade(float delaySeconds, float durationSeconds, float endScaleFactor = 1)
      : delay(delaySeconds), duration(durationSeconds), endScale(endScaleFactor) {}

  float delay = 0;        // seconds
  float duration = 0.5f;  // seconds
  float endScale = 1;

  // 1 before the fade, 0 once it is over.
  float Remaining() const;

 protected:
  void Start() override;
  void Update() override;

 private:
  void Apply();

  float age_ = 0;
  float spriteAlpha_ = 1;
  float textAlpha_ = 1;
  float scaleX_ = 1, scaleY_ = 1;
  SpriteRenderer* sprite_ = nullptr;
  Text* text_ = nullptr;
};
