#pragma once

#include "platform/core/Color.h"
#include "platform/core/Vector2.h"
#include "platform/render/Renderer.h"

class Sprite;

// Draws a sprite as a quad of `size` world units through the object's full world transform (position,
// rotation, scale, mirroring), tinted by `color`. The pivot (0..1 of the size, from bottom left) sits on
// the object's position. A null sprite draws a plain rectangle of the colour.
class SpriteRenderer : public Renderer {
 public:
  SpriteRenderer() = default;
  explicit SpriteRenderer(Sprite* drawn, Color tint = Color::white(), Vector2 worldSize = {1, 1})
      : sprite(drawn), color(tint), size(worldSize) {}

  Sprite* sprite = nullptr;  // owned by SpriteLibrary (or by whoever made it, living longer)
  Color color = Color::white();
  Vector2 size{1, 1};  // world units before the transform's scale
  Vector2 pivot{0.5f, 0.5f};
  bool flipX = false;
  bool flipY = false;

  void Draw(Graphics& graphics, const Affine2& worldToScreen) override;
  bool OutsideView(const Affine2& worldToScreen, float x0, float y0, float x1, float y1) const override;
  // The four corners in world units: top-left, top-right, bottom-right, bottom-left (before flipping).
  void WorldCorners(Vector2 out[4]) const;
};
