#include "platform/ui/Text.h"

#include <cmath>

#include "platform/render/Graphics.h"
#include "platform/render/TextCache.h"
#include "platform/ui/UIElement.h"

void Text::DrawUI(Graphics& graphics, const Affine2& elementToScreen, float /*pixelsPerUnit*/,
                  Color drawColor) {
  const UIElement* e = element();
  if (!e || text.empty() || drawColor.a <= 0 || fontSize <= 0) return;
  // Pixels per local unit including the object's own scale, so scaled labels are rendered sharp.
  const float k = std::sqrt(std::abs(elementToScreen.Determinant()));
  if (k <= 0) return;
  const int pixelSize = static_cast<int>(std::lround(fontSize * k));
  const TextCache::Align align = alignment == Alignment::Left    ? TextCache::Align::Left
                                 : alignment == Alignment::Right ? TextCache::Align::Right
                                                                 : TextCache::Align::Center;
  const TextCache::Entry& entry = graphics.text().Get(text, pixelSize, bold, align);
  if (!entry.texture) return;
  const float w = static_cast<float>(entry.width) / k, h = static_cast<float>(entry.height) / k;
  float x0 = (e->left() + e->right()) / 2 - w / 2;
  if (alignment == Alignment::Left) x0 = e->left();
  if (alignment == Alignment::Right) x0 = e->right() - w;
  const float top = (e->bottom() + e->top()) / 2 + h / 2;
  Vector2 corners[4] = {elementToScreen.Apply({x0, top}), elementToScreen.Apply({x0 + w, top}),
                        elementToScreen.Apply({x0 + w, top - h}), elementToScreen.Apply({x0, top - h})};
  // Upright and unrotated text lands on whole pixels at its own size, so glyphs are not resampled.
  if (elementToScreen.b == 0 && elementToScreen.c == 0 && elementToScreen.a > 0 && elementToScreen.d < 0) {
    const float px = std::round(corners[0].x), py = std::round(corners[0].y);
    const float pw = static_cast<float>(entry.width), ph = static_cast<float>(entry.height);
    corners[0] = {px, py};
    corners[1] = {px + pw, py};
    corners[2] = {px + pw, py + ph};
    corners[3] = {px, py + ph};
  }
  static const Vector2 kUV[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  graphics.DrawQuad(entry.texture, corners, kUV, drawColor);
}
