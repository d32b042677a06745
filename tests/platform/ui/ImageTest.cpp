/*
 * Checks the filled image by building its geometry and measuring it, with nothing drawn. One
 * helper reduces a geometry to its bounding box, which is enough for straight fills; the other
 * sums triangle areas, which radial fills need because their box does not give the share shown.
 * The image takes its rectangle from the UIElement on the same object, centred on the origin, so
 * the expected edges are plus and minus half the size.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIElement.h"

namespace {
struct Bounds {
  float l, b, r, t;
};

Bounds BoundsOf(const Image::Geometry& g) {
  // Starts inside out, so the first point replaces all four sides. A geometry without points keeps
  // l greater than r.
  Bounds out{1e9f, 1e9f, -1e9f, -1e9f};
  for (Vector2 p : g.positions) {
    out.l = std::min(out.l, p.x);
    out.b = std::min(out.b, p.y);
    out.r = std::max(out.r, p.x);
    out.t = std::max(out.t, p.y);
  }
  return out;
}

// Area of the triangles, in canvas units squared.
float Area(const Image::Geometry& g) {
  float area = 0;
  for (size_t i = 0; i + 2 < g.indices.size(); i += 3) {
    Vector2 a = g.positions[static_cast<size_t>(g.indices[i])];
    Vector2 b = g.positions[static_cast<size_t>(g.indices[i + 1])];
    Vector2 c = g.positions[static_cast<size_t>(g.indices[i + 2])];
    // Half the cross product of two edges. The absolute value makes the winding irrelevant, but
    // overlapping triangles would count twice.
    area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
  }
  return area;
}
}  // namespace

TEST(ImageFill, FillAmountIsClamped) {
  Image image;
  const struct {
    // NaN compares false with everything, so a clamp made only of comparisons can let it through;
    // here it has to come out as 0.
    float in, out;
  } cases[] = {{0.3f, 0.3f}, {1.5f, 1}, {-1, 0}, {std::numeric_limits<float>::quiet_NaN(), 0}};
  for (const auto& c : cases) {
    image.SetFillAmount(c.in);
    EXPECT_FLOAT_EQ(image.fillAmount(), c.out);
  }
}

TEST(ImageFill, HorizontalAndVerticalShowThatShareOfTheRectangle) {
  GameObject bar("Bar");
  bar.AddComponent<UIElement>(Vector2{400, 40});  // left -200, right 200, bottom -20, top 20
  auto* image = bar.AddComponent<Image>();
  image->type = Image::Type::Filled;
  image->SetFillAmount(0.25f);
  struct Case {
    Image::FillMethod method;
    Image::FillOrigin origin;
    Bounds bounds;
  };
  // A quarter of 400 is 100, so Left ends at -200 + 100 = -100 and Right starts at 200 - 100 =
  // 100. A quarter of 40 is 10, giving -10 and 10 for the vertical pair.
  const Case cases[] = {
      {Image::FillMethod::Horizontal, Image::FillOrigin::Left, {-200, -20, -100, 20}},
      {Image::FillMethod::Horizontal, Image::FillOrigin::Right, {100, -20, 200, 20}},
      {Image::FillMethod::Vertical, Image::FillOrigin::Bottom, {-200, -20, 200, -10}},
      {Image::FillMethod::Vertical, Image::FillOrigin::Top, {-200, 10, 200, 20}},
  };
  for (const Case& c : cases) {
    image->fillMethod = c.method;
    image->fillOrigin = c.origin;
    Bounds b = BoundsOf(image->BuildGeometry());
    EXPECT_FLOAT_EQ(b.l, c.bounds.l);
    EXPECT_FLOAT_EQ(b.b, c.bounds.b);
    EXPECT_FLOAT_EQ(b.r, c.bounds.r);
    EXPECT_FLOAT_EQ(b.t, c.bounds.t);
  }
  // The texture is cut, not squeezed: a left fill of a quarter shows u from 0 to 0.25.
  image->fillMethod = Image::FillMethod::Horizontal;
  image->fillOrigin = Image::FillOrigin::Left;
  auto g = image->BuildGeometry();
  float maxU = 0;
  for (Vector2 uv : g.uvs) maxU = std::max(maxU, uv.x);
  EXPECT_FLOAT_EQ(maxU, 0.25f);
}

TEST(ImageFill, EmptyFullAndSimpleImages) {
  GameObject bar("Bar");
  bar.AddComponent<UIElement>(Vector2{100, 100});
  auto* image = bar.AddComponent<Image>();
  // The amount is set while the type is still the default, and it takes effect once the type
  // becomes Filled.
  image->SetFillAmount(0);
  EXPECT_FLOAT_EQ(Area(image->BuildGeometry()), 100 * 100);  // Simple images ignore the fill
  image->type = Image::Type::Filled;
  EXPECT_TRUE(image->BuildGeometry().indices.empty());
  image->SetFillAmount(1);
  EXPECT_FLOAT_EQ(Area(image->BuildGeometry()), 100 * 100);
}

TEST(ImageFill, RadialSweepsFromTwelveOClock) {
  GameObject dial("Dial");
  dial.AddComponent<UIElement>(Vector2{100, 100});
  auto* image = dial.AddComponent<Image>();
  image->type = Image::Type::Filled;
  image->fillMethod = Image::FillMethod::Radial360;
  // Equal angles do not cut equal areas from a square, hence the tolerance: 0.1 is 36 degrees, a
  // triangle of 1250 * tan 36 = 908 out of 10000, or 0.091.
  for (float f : {0.1f, 0.25f, 0.5f, 0.8f}) {
    image->SetFillAmount(f);
    EXPECT_NEAR(Area(image->BuildGeometry()) / (100 * 100), f, 0.02f) << f;  // the square's share
  }
  image->SetFillAmount(0.25f);
  Bounds clockwise = BoundsOf(image->BuildGeometry());
  EXPECT_NEAR(clockwise.l, 0, 1e-3);  // the top right quarter
  EXPECT_NEAR(clockwise.b, 0, 1e-3);
  image->fillClockwise = false;
  Bounds counter = BoundsOf(image->BuildGeometry());
  EXPECT_NEAR(counter.r, 0, 1e-3);  // the top left quarter
  EXPECT_NEAR(counter.b, 0, 1e-3);
}
