/*
 * Drives alpha and scale from one remaining fraction k, computed from the object's age. Start
 * records the authored values and Update ages the object; Apply multiplies the recorded values
 * afresh each time, so nothing accumulates from frame to frame.
 */
#include "enemies/EffectFade.h"

#include "platform/core/Mathf.h"
#include "platform/core/Time.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Text.h"

void EffectFade::Start() {
  sprite_ = GetComponent<SpriteRenderer>();
  text_ = GetComponent<Text>();
  if (sprite_) spriteAlpha_ = sprite_->color.a;
  if (text_) textAlpha_ = text_->color.a;
  scaleX_ = transform().localScale.x;
  scaleY_ = transform().localScale.y;
  Apply();
}

void EffectFade::Update() {
  age_ += Time::deltaTime;
  Apply();
}

float EffectFade::Remaining() const {
  // Without a duration the fade is a single step at delay, which also avoids dividing by zero.
  if (duration <= 0) return age_ >= delay ? 0.0f : 1.0f;
  // With delay 1, duration 0.5 and age 1.25 this gives 0.5; an endScale of 2 then gives a scale of
  // 1.5.
  return 1 - Mathf::Clamp01((age_ - delay) / duration);
}

void EffectFade::Apply() {
  const float k = Remaining();
  if (sprite_) sprite_->color.a = spriteAlpha_ * k;
  if (text_) text_->color.a = textAlpha_ * k;
  const float scale = Mathf::LerpUnclamped(endScale, 1, k);
  transform().localScale.x = scaleX_ * scale;
  transform().localScale.y = scaleY_ * scale;
}
