#pragma once

#include <string>

#include "platform/ui/Graphic.h"

// A text label (UTF-8; '\n' breaks lines) in DejaVu Sans, fontSize canvas units high, aligned left,
// centred or right in its UIElement rectangle and centred vertically. Text may overflow the rectangle.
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

  void DrawUI(Graphics& graphics, const Affine2& elementToScreen, float pixelsPerUnit,
              Color drawColor) override;
};
