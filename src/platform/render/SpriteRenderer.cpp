#include "platform/render/SpriteRenderer.h"

#include "platform/core/GameObject.h"
#include "platform/render/Graphics.h"
#include "platform/render/Sprite.h"

void SpriteRenderer::WorldCorners(Vector2 out[4]) const {
  const Affine2 m = transform().localToWorldMatrix();
  const float l = -pivot.x * size.x, r = (1 - pivot.x) * size.x;
  const float b = -pivot.y * size.y, t = (1 - pivot.y) * size.y;
  out[0] = m.Apply({l, t});
  out[1] = m.Apply({r, t});
  out[2] = m.Apply({r, b});
  out[3] = m.Apply({l, b});
}

void SpriteRenderer::Draw(Graphics& graphics, const Affine2& worldToScreen) {
  if (color.a <= 0) return;
  const Affine2 m = worldToScreen * transform().localToWorldMatrix();
  graphics.DrawSprite(sprite, m, -pivot.x * size.x, -pivot.y * size.y, (1 - pivot.x) * size.x,
                      (1 - pivot.y) * size.y, color, flipX, flipY);
}
