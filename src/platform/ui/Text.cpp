/*
 * Turns a label's string into a texture from the text cache and draws it as a quad. Place is the
 * step the drawing, measuring and preparing methods share: it picks the pixel size from the
 * transform, wraps and shrinks the text if asked, and finds its rectangle in local units. Since
 * they all go through it, a measured label uses the same texture and size as a drawn one. Wrapped
 * keeps its last result in members, so the label is changed even by measuring.
 */
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/render/Graphics.h"
#include "platform/render/TextCache.h"
#include "platform/ui/UIElement.h"

bool Text::Place(Graphics& graphics, const Affine2& elementToScreen, Placed& out) {
  const UIElement* e = element();
  if (!e || text.empty() || fontSize <= 0) return false;
  // Pixels per local unit including the object's own scale, so scaled labels are rendered sharp.
  const float k = std::sqrt(std::abs(elementToScreen.Determinant()));
  // A transform that flattens the element to nothing draws nothing, and k divides the texture's
  // size below.
  if (k <= 0) return false;
  // With scale 2 and y flipped the determinant is -4, k is 2, and a 36 unit font is rendered at 72
  // pixels.
  const int pixelSize = static_cast<int>(std::lround(fontSize * k));
  const TextCache::Align align = alignment == Alignment::Left    ? TextCache::Align::Left
                                 : alignment == Alignment::Right ? TextCache::Align::Right
                                                                 : TextCache::Align::Center;
  const TextCache::Entry* found = &graphics.text().Get(text, pixelSize, bold, align);
  if (fit && found->texture) {
    // The rectangle in pixels; a text too wide (after wrapping) or too high is drawn smaller.
    const float boxW = (e->right() - e->left()) * k, boxH = (e->top() - e->bottom()) * k;
    // Lines are broken for the full size only; shrinking below keeps those breaks.
    const std::string& shown = wrap ? Wrapped(graphics, pixelSize, boxW) : text;
    found = &graphics.text().Get(shown, pixelSize, bold, align);
    for (int size = pixelSize, tries = 0;
         found->texture && tries < 8 && (float(found->width) > boxW || float(found->height) > boxH);
         ++tries) {
      // The tighter side decides: a texture 300 wide in a box of 150 at size 36 gives 0.5, so 18
      // is tried next. Glyph sizes do not scale exactly, hence the new measurement each round.
      const float scale = std::min(boxW / float(found->width), boxH / float(found->height));
      // At least one size down each time, or rounding could try the same size again.
      const int smaller = std::min(size - 1, static_cast<int>(std::floor(float(size) * scale)));
      if (smaller < 1) break;
      size = smaller;
      found = &graphics.text().Get(shown, size, bold, align);
    }
  }
  const TextCache::Entry& entry = *found;
  if (!entry.texture) return false;
  out.texture = entry.texture;
  out.pixelWidth = entry.width;
  out.pixelHeight = entry.height;
  // Back from pixels to local units, as elementToScreen scales them up again when drawing.
  out.w = static_cast<float>(entry.width) / k;
  out.h = static_cast<float>(entry.height) / k;
  out.x0 = (e->left() + e->right()) / 2 - out.w / 2;
  if (alignment == Alignment::Left) out.x0 = e->left();
  if (alignment == Alignment::Right) out.x0 = e->right() - out.w;
  // Local y points up, so the top edge is half the height above the centre.
  out.top = (e->bottom() + e->top()) / 2 + out.h / 2;
  return true;
}

const std::string& Text::Wrapped(Graphics& graphics, int pixelSize, float width) {
  // Saves measuring every word again in each frame. The reference returned is to a member, which
  // the next call with other values overwrites.
  if (text == wrappedFrom_ && pixelSize == wrappedSize_ && width == wrappedWidth_) return wrapped_;
  wrappedFrom_ = text;
  wrappedSize_ = pixelSize;
  wrappedWidth_ = width;
  wrapped_.clear();
  auto wide = [&](const std::string& line) {
    return float(graphics.text().Get(line, pixelSize, bold).width) > width;
  };
  // Each line of the text on its own; the spaces inside a line stay as they are, a break replaces the
  // spaces it falls on.
  size_t start = 0;
  while (start <= text.size()) {
    // Without a further '\n', find gives npos and min turns it into the text's end.
    const size_t end = std::min(text.find('\n', start), text.size());
    const std::string paragraph = text.substr(start, end - start);
    std::string line;
    size_t at = 0;
    while (at < paragraph.size()) {
      const size_t wordStart = paragraph.find_first_not_of(' ', at);
      // Only spaces are left: they are dropped from the line's end.
      if (wordStart == std::string::npos) break;
      const size_t wordEnd = std::min(paragraph.find(' ', wordStart), paragraph.size());
      const std::string spaces = paragraph.substr(at, wordStart - at),
                        word = paragraph.substr(wordStart, wordEnd - wordStart);
      // If "aa bb" fits and "aa bb cc" does not, the result is "aa bb\ncc". A word on an empty
      // line is taken however wide it is, since words are never split; the shrinking in Place
      // deals with it.
      if (!line.empty() && wide(line + spaces + word)) {
        wrapped_ += line + "\n";
        line = word;
      } else {
        line += spaces + word;
      }
      at = wordEnd;
    }
    wrapped_ += line;
    if (end >= text.size()) break;
    wrapped_ += "\n";
    start = end + 1;
  }
  return wrapped_;
}

bool Text::DrawnSpan(Graphics& graphics, const Affine2& elementToScreen, float& left, float& right) {
  Box box;
  if (!DrawnBox(graphics, elementToScreen, box)) return false;
  left = box.left;
  right = box.right;
  return true;
}

bool Text::DrawnBox(Graphics& graphics, const Affine2& elementToScreen, Box& box) {
  Placed p;
  if (!Place(graphics, elementToScreen, p)) return false;
  // Two opposite corners are enough without rotation; min and max sort them, since y runs up
  // locally and down in the output.
  const Vector2 a = elementToScreen.Apply({p.x0, p.top}),
                b = elementToScreen.Apply({p.x0 + p.w, p.top - p.h});
  box = {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
  return true;
}

void Text::MakeAhead(Graphics& graphics, const Affine2& elementToScreen) {
  Placed p;
  // The placement is thrown away; the cache lookups made on the way are the purpose.
  Place(graphics, elementToScreen, p);
}

void Text::DrawUI(Graphics& graphics, const Affine2& elementToScreen, float /*pixelsPerUnit*/,
                  Color drawColor) {
  Placed p;
  // Alpha is tested first, so an invisible label costs no rendering.
  if (drawColor.a <= 0 || !Place(graphics, elementToScreen, p)) return;
  const float x0 = p.x0, top = p.top, w = p.w, h = p.h;
  Vector2 corners[4] = {elementToScreen.Apply({x0, top}), elementToScreen.Apply({x0 + w, top}),
                        elementToScreen.Apply({x0 + w, top - h}), elementToScreen.Apply({x0, top - h})};
  // Upright and unrotated text lands on whole pixels at its own size, so glyphs are not resampled.
  if (elementToScreen.b == 0 && elementToScreen.c == 0 && elementToScreen.a > 0 && elementToScreen.d < 0) {
    // A corner at (10.4, 20.6) with an 80 by 30 texture covers x 10 to 90 and y 21 to 51, one
    // texel to a pixel.
    const float px = std::round(corners[0].x), py = std::round(corners[0].y);
    const float pw = static_cast<float>(p.pixelWidth), ph = static_cast<float>(p.pixelHeight);
    corners[0] = {px, py};
    corners[1] = {px + pw, py};
    corners[2] = {px + pw, py + ph};
    corners[3] = {px, py + ph};
  }
  // Same order as corners: top left, top right, bottom right, bottom left. Both must change
  // together.
  static const Vector2 kUV[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  if (shadowColor.a > 0) {
    Color shadow = shadowColor;
    shadow.a *= drawColor.a;
    // Whole pixels, so that the shadow of upright text is not resampled either.
    const Vector2 v = elementToScreen.ApplyVector(shadowOffset), offset{std::round(v.x), std::round(v.y)};
    Vector2 moved[4];
    for (int i = 0; i < 4; ++i) moved[i] = corners[i] + offset;
    // Drawn before the text, so that the glyphs cover it.
    graphics.DrawQuad(p.texture, moved, kUV, shadow);
  }
  graphics.DrawQuad(p.texture, corners, kUV, drawColor);
}
