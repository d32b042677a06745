/*
 * Checks the pixels of generated shapes and the library that hands sprites out by name. The shape
 * tests read coverage back through AlphaAt, first at hand-picked pixels and then, for a concave
 * polygon, against an independent count of samples in every pixel. The library tests rely on state
 * shared through static calls: a name keeps one object, so replacing a sprite changes what earlier
 * pointers see. Log history is shared in the same way, so it is cleared before warnings are
 * counted.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "platform/core/Log.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteLibrary.h"
#include "support/LogExpectations.h"

TEST(Sprite, ShapesCoverTheirPixels) {
  struct Probe {
    int x, y;
    bool opaque;
  };
  struct Case {
    const char* what;
    Sprite sprite;
    std::vector<Probe> probes;
  };
  Case cases[] = {
      {"rectangle", Sprite::Rectangle("r", 8, 4), {{0, 0, true}, {7, 3, true}}},
      {"circle", Sprite::Circle("c", 64), {{32, 32, true}, {0, 0, false}, {63, 63, false}, {1, 32, true}}},
      {"rounded", Sprite::RoundedRectangle("rr", 64, 64, 16), {{0, 0, false}, {32, 0, true}, {0, 32, true}}},
      {"ring", Sprite::Ring("ring", 64, 8), {{32, 32, false}, {32, 2, true}, {0, 0, false}}},
      // A triangle pointing up: y up in the points, top row first in the pixels.
      {"triangle",
       Sprite::Polygon("t", {{0.5f, 1}, {1, 0}, {0, 0}}, 64, 64),
       {{32, 4, true}, {2, 4, false}, {2, 62, true}, {61, 62, true}}},
      {"outline",
       Sprite::PolygonOutline("o", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 6, 64, 64),
       {{32, 32, false}, {32, 1, true}, {1, 32, true}}},
  };
  for (const Case& c : cases) {
    for (const Probe& p : c.probes) {
      const uint8_t alpha = c.sprite.AlphaAt(p.x, p.y);
      // The gap between 55 and 200 keeps the probes clear of edge blending: a probe must land well
      // inside or well outside the shape, not on its rim.
      if (p.opaque)
        EXPECT_GT(alpha, 200) << c.what << " at " << p.x << "," << p.y;
      else
        EXPECT_LT(alpha, 55) << c.what << " at " << p.x << "," << p.y;
    }
    // White everywhere: the tint is the colour.
    EXPECT_EQ(c.sprite.pixels()[0] & 0x00ffffffu, 0x00ffffffu) << c.what;
  }
}

// Coverage of a polygon must equal counting 4 x 4 samples per pixel with the even-odd rule, also for
// concave shapes and edges that fall between samples.
TEST(Sprite, PolygonCoverageMatchesSampleCounting) {
  const std::vector<Vector2> star = {{0.5f, 1},  {0.62f, 0.62f}, {1, 0.6f},  {0.7f, 0.38f},
                                     {0.82f, 0}, {0.5f, 0.24f},  {0.18f, 0}, {0.3f, 0.38f},
                                     {0, 0.6f},  {0.38f, 0.62f}};
  // Odd, unequal sizes put corners off the pixel grid and would expose swapped axes: the tip at x
  // 0.5 lands at 18.5.
  const int w = 37, h = 29;
  Sprite sprite = Sprite::Polygon("star", star, w, h);
  std::vector<Vector2> px;
  for (Vector2 p : star) px.push_back({p.x * w, (1 - p.y) * h});
  // Each edge crossed to the right of the point flips the answer. Comparing both ends with the
  // same strict test counts a shared corner once and skips level edges, which would otherwise
  // divide by zero.
  auto inside = [&](float x, float y) {
    bool in = false;
    for (size_t i = 0, j = px.size() - 1; i < px.size(); j = i++)
      if ((px[i].y > y) != (px[j].y > y) &&
          x < (px[j].x - px[i].x) * (y - px[i].y) / (px[j].y - px[i].y) + px[i].x)
        in = !in;
    return in;
  };
  int mismatches = 0;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // Samples sit at 0.125, 0.375, 0.625 and 0.875 of the pixel on each axis. Each hit is worth
      // about 16 of 255, so 8 hits expect 128.
      int hits = 0;
      for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx) hits += inside(x + (sx + 0.5f) / 4, y + (sy + 0.5f) / 4);
      // One sample of slack for a crossing computed a rounding step apart.
      if (std::abs(sprite.AlphaAt(x, y) - static_cast<int>(std::lround(255.0 * hits / 16))) > 16)
        ++mismatches;
    }
  }
  EXPECT_EQ(mismatches, 0);
}

TEST(Sprite, EdgesAreAntiAliasedAndIdsUnique) {
  Sprite circle = Sprite::Circle("c", 64);
  bool partial = false;
  for (int x = 0; x < 64; ++x) {
    uint8_t a = circle.AlphaAt(x, 8);
    if (a > 0 && a < 255) partial = true;
  }
  EXPECT_TRUE(partial);
  EXPECT_EQ(circle.AlphaAt(-1, 0), 0);  // outside reads as clear
  // Same name and size, yet a different id: the id belongs to the sprite made, not to its
  // description.
  EXPECT_NE(Sprite::Circle("c", 64).id(), circle.id());
  EXPECT_FLOAT_EQ(Sprite::RoundedRectangle("rr", 64, 64, 16).border(), 16);
  EXPECT_FLOAT_EQ(Sprite::RoundedRectangle("big", 20, 10, 99).border(), 5);  // at most half the short side
}

TEST(SpriteLibrary, BuiltInsAndMissingNames) {
  ExpectLogWarning("SpriteLibrary: no sprite named \"no such sprite\"");
  for (const char* name : {"square", "rounded", "circle", "ring", "triangle", "diamond", "arrow", "star"}) {
    Sprite* s = SpriteLibrary::Get(name);
    ASSERT_NE(s, nullptr) << name;
    EXPECT_EQ(s->name(), name);
    EXPECT_EQ(SpriteLibrary::Get(name), s);  // one object per name
  }
  // Must come before the first failed lookup, so that the count below covers exactly these two:
  // the second one stays silent.
  Log::ClearHistory();
  EXPECT_EQ(SpriteLibrary::Get("no such sprite"), nullptr);
  EXPECT_EQ(SpriteLibrary::Get("no such sprite"), nullptr);
  EXPECT_EQ(Log::Count("SpriteLibrary: no sprite named \"no such sprite\""), 1);
}

TEST(SpriteLibrary, ReplacingKeepsPointersValid) {
  Sprite* first = SpriteLibrary::Add(Sprite::Rectangle("test-shape", 4, 4));
  // Copied before the second Add, because first points at the object that gets replaced and would
  // then report the new id.
  const uint64_t oldId = first->id();
  Sprite* second = SpriteLibrary::Add(Sprite::Circle("test-shape", 32));
  EXPECT_EQ(first, second);
  EXPECT_EQ(first->shape(), Sprite::Shape::Circle);
  EXPECT_NE(first->id(), oldId);  // a new texture is made for it
  EXPECT_TRUE(SpriteLibrary::Has("test-shape"));
}
