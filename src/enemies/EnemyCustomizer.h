#pragma once

#include "platform/core/Component.h"

class SpriteRenderer;

// Makes copies of one enemy template look different: when first active it tints the body and the head
// with colours drawn from the active act's palettes and makes the body up to 20 % wider or narrower.
class EnemyCustomizer : public Component {
 public:
  // The body's width varies by up to this fraction either way.
  static constexpr float kWidthVariation = 0.2f;

  SpriteRenderer* Body = nullptr;
  SpriteRenderer* Head = nullptr;

 protected:
  void Start() override;
};
