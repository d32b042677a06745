/*
 * Draws the element's rectangle through Graphics::DrawSprite, with the "rounded" sprite when
 * cornerRadius is positive and no sprite otherwise; without a UIElement or any alpha it draws
 * nothing.
 */
#include "platform/ui/Panel.h"

#include "platform/render/Graphics.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/ui/UIElement.h"

void Panel::DrawUI(Graphics& graphics, const Affine2& elementToScreen, float /*pixelsPerUnit*/,
                   Color drawColor) {
  const UIElement* e = element();
  if (!e || drawColor.a <= 0) return;
  const Sprite* sprite = cornerRadius > 0 ? SpriteLibrary::Get("rounded") : nullptr;
  graphics.DrawSprite(sprite, elementToScreen, e->left(), e->bottom(), e->right(), e->top(), drawColor, false,
                      false, cornerRadius);
}
