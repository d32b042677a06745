/*
 * Turns an image's rectangle and fill settings into triangles and draws them. BuildGeometry works
 * in the element's local frame: it first shrinks the rectangle to the sprite's aspect if asked,
 * then cuts it down to the filled part. DrawUI maps the resulting positions to output pixels and
 * submits them, taking an empty index list to mean that nothing shows.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Mathf.h"
#include "platform/render/Graphics.h"
#include "platform/render/Sprite.h"
#include "platform/ui/UIElement.h"

void Image::SetFillAmount(float amount) {
  // NaN would pass through std::clamp unchanged, because its comparisons are false, so it is
  // turned into 0 first.
  fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

namespace {
void AddQuad(Image::Geometry& g, float l, float b, float r, float t, float u0, float v0, float u1, float v1) {
  // Indices start after the vertices already present, so a quad can be appended to a geometry that
  // is not empty.
  const int base = static_cast<int>(g.positions.size());
  g.positions.insert(g.positions.end(), {{l, t}, {r, t}, {r, b}, {l, b}});
  g.uvs.insert(g.uvs.end(), {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}});
  for (int k : {0, 1, 2, 0, 2, 3}) g.indices.push_back(base + k);
}
}  // namespace

Image::Geometry Image::BuildGeometry() const {
  Geometry g;
  const UIElement* e = element();
  if (!e) return g;
  float l = e->left(), b = e->bottom(), r = e->right(), t = e->top();
  if (preserveAspect && sprite && r > l && t > b) {
    const float aspect = static_cast<float>(sprite->width()) / static_cast<float>(sprite->height());
    const float w = r - l, h = t - b;
    const float cx = (l + r) / 2, cy = (b + t) / 2;
    // The tighter side decides: a sprite of aspect 2 in a 100 x 100 rectangle gets fw = min(100,
    // 200) = 100 and fh = 50, centred.
    const float fw = std::min(w, h * aspect), fh = fw / aspect;
    l = cx - fw / 2;
    r = cx + fw / 2;
    b = cy - fh / 2;
    t = cy + fh / 2;
  }
  const float f = type == Type::Filled ? fillAmount_ : 1.0f;
  if (f <= 0) return g;
  const float w = r - l, h = t - b;
  if (f >= 1) {
    AddQuad(g, l, b, r, t, 0, 0, 1, 1);
    return g;
  }
  // Positions and texture coordinates are cut together, so the sprite is cropped, not squeezed:
  // 0.25 from the right starts at r - w / 4 with u from 0.75 to 1.
  switch (fillMethod) {
    case FillMethod::Horizontal:
      if (fillOrigin == FillOrigin::Right)
        AddQuad(g, r - w * f, b, r, t, 1 - f, 0, 1, 1);
      else
        AddQuad(g, l, b, l + w * f, t, 0, 0, f, 1);
      break;
    case FillMethod::Vertical:
      if (fillOrigin == FillOrigin::Top)
        AddQuad(g, l, t - h * f, r, t, 0, 0, 1, f);
      else
        AddQuad(g, l, b, r, b + h * f, 0, 1 - f, 1, 1);
      break;
    case FillMethod::Radial360: {
      // A fan from the centre: angles measured from twelve o'clock, clockwise unless told otherwise.
      const float cx = (l + r) / 2, cy = (b + t) / 2, hw = w / 2, hh = h / 2;
      const float sweep = f * 2 * Mathf::PI;
      // Angle from twelve o'clock to the top right corner. Corners inside the sweep become fan
      // points, otherwise triangles would cut across them. Half of a square gives 0, 45, 135 and
      // 180 degrees: with the centre, five vertices and three triangles.
      const float corner = std::atan2(hw, hh);
      std::vector<float> angles{0};
      for (float a : {corner, Mathf::PI - corner, Mathf::PI + corner, 2 * Mathf::PI - corner})
        if (a < sweep) angles.push_back(a);
      angles.push_back(sweep);
      auto boundary = [&](float angle) {
        float dx = std::sin(angle) * (fillClockwise ? 1.0f : -1.0f), dy = std::cos(angle);
        // Stretches the direction until it meets the nearer side; a component close to zero gets a
        // huge factor, so the other side decides.
        float sx = std::abs(dx) > 1e-6f ? hw / std::abs(dx) : 1e30f;
        float sy = std::abs(dy) > 1e-6f ? hh / std::abs(dy) : 1e30f;
        float s = std::min(sx, sy);
        return Vector2{cx + dx * s, cy + dy * s};
      };
      auto uv = [&](Vector2 p) { return Vector2{w > 0 ? (p.x - l) / w : 0, h > 0 ? (t - p.y) / h : 0}; };
      g.positions.push_back({cx, cy});
      g.uvs.push_back({0.5f, 0.5f});
      for (float a : angles) {
        Vector2 p = boundary(a);
        g.positions.push_back(p);
        g.uvs.push_back(uv(p));
      }
      for (int i = 1; i + 1 < static_cast<int>(g.positions.size()); ++i)
        for (int k : {0, i, i + 1}) g.indices.push_back(k);
      break;
    }
  }
  return g;
}

void Image::DrawUI(Graphics& graphics, const Affine2& elementToScreen, float /*pixelsPerUnit*/,
                   Color drawColor) {
  if (drawColor.a <= 0) return;
  Geometry g = BuildGeometry();
  if (g.indices.empty()) return;
  for (Vector2& p : g.positions) p = elementToScreen.Apply(p);
  // A fully covered sprite is just its colour.
  graphics.DrawTriangles(sprite && !sprite->opaque() ? graphics.TextureFor(*sprite) : nullptr,
                         g.positions.data(), g.uvs.data(), static_cast<int>(g.positions.size()),
                         g.indices.data(), static_cast<int>(g.indices.size()), drawColor);
}
