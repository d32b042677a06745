#include "enemies/WorldText.h"

#include "platform/core/Affine2.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

void WorldText::Draw(Graphics& graphics, const Affine2& worldToScreen) {
  Text* label = GetComponent<Text>();
  if (label == nullptr || !label->enabled() || label->color.a <= 0) return;
  const Affine2 localToScreen = worldToScreen * transform().localToWorldMatrix();
  if (shadowColor.a > 0) {
    Color shadow = shadowColor;
    shadow.a *= label->color.a;
    const Affine2 offset = Affine2::TRS(shadowOffset, 0, {1, 1});
    label->DrawUI(graphics, localToScreen * offset, 1, shadow);
  }
  label->DrawUI(graphics, localToScreen, 1, label->color);
}
