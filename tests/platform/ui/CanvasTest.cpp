#include <gtest/gtest.h>

#include "platform/ui/Canvas.h"

namespace {
struct MappingCase {
  int w, h;
  float scale;
  Vector2 pixels;  // window pixels, origin top left
  Vector2 canvas;  // canvas units, origin at the centre, y up
};
}  // namespace

TEST(Canvas, LetterboxMappingBothWays) {
  const MappingCase cases[] = {
      {720, 1280, 1.0f, {360, 640}, {0, 0}},      // native size: centre
      {720, 1280, 1.0f, {0, 0}, {-360, 640}},     // top left corner
      {360, 640, 0.5f, {360, 640}, {360, -640}},  // half size: bottom right corner
      {1440, 1280, 1.0f, {360, 0}, {-360, 640}},  // wide window: bars left and right
      {1440, 1280, 1.0f, {0, 640}, {-720, 0}},    // inside the left bar: beyond the canvas
      {720, 2560, 1.0f, {720, 640}, {360, 640}},  // tall window: bars above and below
      {1080, 1920, 1.5f, {540 + 150, 960 - 300}, {100, 200}},
      {1920, 1080, 1080.0f / 1280, {960, 540}, {0, 0}},  // landscape desktop
  };
  for (const MappingCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " " << c.pixels.x << "," << c.pixels.y);
    EXPECT_FLOAT_EQ(Canvas::ScaleFor(c.w, c.h), c.scale);
    Vector2 toCanvas = Canvas::WindowToCanvas(c.pixels, c.w, c.h);
    EXPECT_NEAR(toCanvas.x, c.canvas.x, 1e-3);
    EXPECT_NEAR(toCanvas.y, c.canvas.y, 1e-3);
    Vector2 back = Canvas::CanvasToWindow(c.canvas, c.w, c.h);
    EXPECT_NEAR(back.x, c.pixels.x, 1e-3);
    EXPECT_NEAR(back.y, c.pixels.y, 1e-3);
  }
}

TEST(Canvas, EmptyOutputMapsNothing) {
  EXPECT_EQ(Canvas::ScaleFor(0, 1280), 0);
  Vector2 p = Canvas::WindowToCanvas({10, 10}, 0, 0);
  EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}
