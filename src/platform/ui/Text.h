#pragma once

#include <string>

#include "platform/ui/Graphic.h"

struct SDL_Texture;

// A text label (UTF-8; '\n' breaks lines) in DejaVu Sans, fontSize canvas units high, aligned left,
// centred or right in its UIElement rectangle and centred vertically. Text may overflow the rectangle
// unless it is told to fit it.
// Without the font files the label draws nothing (one log line).
class Text : public Graphic {
 public:
  enum class Alignment { Left, Center, Right };

  Text() = default;
  explicit Text(std::string t, float size = 36, Color c = Color::white(), Alignment a = Alignment::Center)
      : text(std::move(t)), fontSize(size), alignment(a) {
    color = c;
  }

  std::string text;
  float fontSize = 36;  // canvas units
  Alignment alignment = Alignment::Center;
  bool bold = false;
  // A shadow under the glyphs (off while its alpha is 0; drawn with the text's alpha too), shadowOffset
  // canvas units away (y up): for texts that float over the live level.
  Color shadowColor{0, 0, 0, 0};
  Vector2 shadowOffset{3, -3};
  // Kept inside the rectangle: with `wrap`, lines are first broken at spaces where they are wider than
  // the rectangle; what is still too wide or too high is drawn at a smaller size (never above fontSize).
  // For texts that come from outside (a player's name, the board's answers).
  bool fit = false;
  bool wrap = false;

  void DrawUI(Graphics& graphics, const Affine2& elementToScreen, float pixelsPerUnit,
              Color drawColor) override;
  // Left and right edge, in output pixels, of the text as DrawUI draws it through an upright, unrotated
  // elementToScreen; false when nothing would be drawn.
  bool DrawnSpan(Graphics& graphics, const Affine2& elementToScreen, float& left, float& right);
  // The rectangle, in output pixels (y down), that DrawUI fills with the rendered text through an upright,
  // unrotated elementToScreen: the glyphs' line box, not the element's rectangle.
  struct Box {
    float left = 0, top = 0, right = 0, bottom = 0;
  };
  bool DrawnBox(Graphics& graphics, const Affine2& elementToScreen, Box& box);
  // Has the text cache render the label as DrawUI would through elementToScreen, without drawing it.
  void MakeAhead(Graphics& graphics, const Affine2& elementToScreen);

 private:
  // The rendered text and its place in local units: left edge x0, top edge, width and height.
  struct Placed {
    SDL_Texture* texture = nullptr;
    int pixelWidth = 0, pixelHeight = 0;
    float x0 = 0, top = 0, w = 0, h = 0;
  };
  bool Place(Graphics& graphics, const Affine2& elementToScreen, Placed& out);
  // `text` broken at spaces into lines no wider than `width` pixels at pixelSize (kept between frames).
  const std::string& Wrapped(Graphics& graphics, int pixelSize, float width);
  std::string wrappedFrom_, wrapped_;
  int wrappedSize_ = 0;
  float wrappedWidth_ = 0;
};
