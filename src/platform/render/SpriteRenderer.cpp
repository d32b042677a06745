/*
 * Turns size and pivot into a local rectangle and carries it through the object's transform. Draw
 * hands that rectangle and the combined matrix to Graphics, while OutsideView applies the same
 * matrix to the corners for culling, so the two must agree.
 */
#include "platform/render/SpriteRenderer.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/render/Graphics.h"
#include "platform/render/Sprite.h"

void SpriteRenderer::WorldCorners(Vector2 out[4]) const {
  const Affine2 m = transform().localToWorldMatrix();
  // Size (2, 1) with a centred pivot spans x from -1 to 1 and y from -0.5 to 0.5.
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

bool SpriteRenderer::OutsideView(const Affine2& worldToScreen, float x0, float y0, float x1, float y1) const {
  const Affine2 m = worldToScreen * transform().localToWorldMatrix();
  const float l = -pivot.x * size.x, r = (1 - pivot.x) * size.x;
  const float b = -pivot.y * size.y, t = (1 - pivot.y) * size.y;
  // All four corners are needed, since rotation or mirroring can make any of them the extreme.
  const Vector2 corners[4] = {m.Apply({l, t}), m.Apply({r, t}), m.Apply({r, b}), m.Apply({l, b})};
  float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
  for (const Vector2& p : corners) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  // Strict comparisons keep a sprite that just touches the border. The box may overlap the view
  // when a rotated quad does not; it is then drawn anyway.
  return maxX < x0 || minX > x1 || maxY < y0 || minY > y1;
}
