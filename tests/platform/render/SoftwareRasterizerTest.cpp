#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <vector>

#include "platform/render/SoftwareRasterizer.h"

namespace {
constexpr uint32_t kBackground = 0xff000000u;

struct Target {
  std::vector<uint32_t> pixels = std::vector<uint32_t>(64 * 64, kBackground);
  SoftwareRasterizer raster{pixels.data(), 64, 64, 64};
  uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y * 64 + x)]; }
};

SDL_Vertex V(float x, float y, SDL_Color c, float u = 0, float v = 0) {
  return SDL_Vertex{{x, y}, c, {u, v}};
}
}  // namespace

TEST(SoftwareRasterizer, TranslucentTrianglesMeetWithoutSeamOrOverlap) {
  // A rotated square cut along its diagonal, drawn as two separate triangles (not the quad path).
  const SDL_Color half{255, 255, 255, 128};
  const float c = 32, r = 20, a = 0.4f;
  SDL_Vertex v[4];
  for (int k = 0; k < 4; ++k) {
    float angle = a + static_cast<float>(k) * 3.14159265f / 2;
    v[k] = V(c + r * std::cos(angle), c + r * std::sin(angle), half);
  }
  const int indices[6] = {0, 1, 2, 2, 3, 0};
  Target t;
  t.raster.DrawTriangles(nullptr, v, 4, indices, 6);
  std::set<uint32_t> colours;
  for (uint32_t p : t.pixels) colours.insert(p);
  // Only the background and one blend: a pixel drawn twice (or missed inside) would add a third.
  EXPECT_EQ(colours.size(), 2u);
  EXPECT_NE(t.at(32, 32), kBackground);
  EXPECT_EQ(t.at(32, 32) & 0xffu, 128u);  // half of white over black
}

TEST(SoftwareRasterizer, ClipAndBadGeometry) {
  const SDL_Color red{255, 0, 0, 255};
  SDL_Vertex quad[4] = {V(0, 0, red), V(64, 0, red), V(64, 64, red), V(0, 64, red)};
  const int indices[6] = {0, 1, 2, 0, 2, 3};
  Target t;
  t.raster.SetClip(10, 20, 30, 40);
  t.raster.DrawTriangles(nullptr, quad, 4, indices, 6);
  EXPECT_EQ(t.at(10, 20), 0xffff0000u);
  EXPECT_EQ(t.at(29, 39), 0xffff0000u);
  EXPECT_EQ(t.at(9, 20), kBackground);
  EXPECT_EQ(t.at(30, 39), kBackground);
  EXPECT_EQ(t.at(10, 40), kBackground);

  Target bad;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  SDL_Vertex odd[3] = {V(nan, 0, red), V(10, 10, red), V(0, 10, red)};
  const int wrong[6] = {0, 1, 2, 0, 1, 7};  // a NaN corner, then an index past the end
  bad.raster.DrawTriangles(nullptr, odd, 3, wrong, 6);
  SDL_Vertex flat[3] = {V(0, 0, red), V(10, 10, red), V(20, 20, red)};  // no area
  bad.raster.DrawTriangles(nullptr, flat, 3, indices, 3);
  for (uint32_t p : bad.pixels) EXPECT_EQ(p, kBackground);
}

TEST(SoftwareRasterizer, TexturesAreTintedAndBlended) {
  // A 2 x 1 texture: left texel opaque white, right texel transparent.
  const uint32_t texels[2] = {0xffffffffu, 0x00ffffffu};
  const uint8_t alphas[2] = {255, 0};
  const SDL_Color tint{0, 255, 0, 255};
  SDL_Vertex quad[4] = {V(0, 0, tint, 0, 0), V(64, 0, tint, 1, 0), V(64, 64, tint, 1, 1),
                        V(0, 64, tint, 0, 1)};
  const int indices[6] = {0, 1, 2, 0, 2, 3};
  for (bool alphaPlane : {false, true}) {
    Target t;
    SoftwareRasterizer::Image image{texels, 2, 1, 2, alphaPlane ? alphas : nullptr};
    t.raster.DrawTriangles(&image, quad, 4, indices, 6);
    EXPECT_EQ(t.at(10, 30), 0xff00ff00u) << alphaPlane;  // tinted green
    EXPECT_EQ(t.at(50, 30), kBackground) << alphaPlane;  // transparent texel
    quad[0].color = quad[1].color = quad[2].color = quad[3].color = SDL_Color{0, 255, 0, 64};
    Target faded;
    faded.raster.DrawTriangles(&image, quad, 4, indices, 6);
    const uint32_t g = (faded.at(10, 30) >> 8) & 0xffu;
    EXPECT_NEAR(static_cast<int>(g), 64, 1) << alphaPlane;
    quad[0].color = quad[1].color = quad[2].color = quad[3].color = tint;
  }
}

TEST(SoftwareRasterizer, EveryPixelOfASpanBlendsAlikeWhateverItsWidthAndPlace) {
  // The blend of docs/rendering.md, pixel by pixel: each channel (colour x a' + pixel x (256 - a')) >> 8
  // with a' = a + a / 128, alpha taking 255 for the colour. Spans are blended several pixels at a time
  // where the processor allows, so every width and start (the tail of a span too) must give it.
  auto blend = [](uint32_t dst, uint32_t rgb, uint32_t a) {
    const uint32_t a1 = a + (a >> 7);
    uint32_t out = 0;
    for (int shift : {0, 8, 16, 24}) {
      const uint32_t s = shift == 24 ? 255 : (rgb >> shift) & 0xffu, d = (dst >> shift) & 0xffu;
      out |= ((s * a1 + d * (256 - a1)) >> 8) << shift;
    }
    return out;
  };
  const SDL_Color colour{200, 90, 30, 255};
  const uint32_t rgb = 0xc85a1eu;
  // A white shape's coverage, one texel a pixel: 0, full and every step between along a row.
  std::vector<uint8_t> coverage(64);
  std::vector<uint32_t> white(64);
  for (int x = 0; x < 64; ++x) {
    coverage[static_cast<size_t>(x)] = static_cast<uint8_t>(x % 3 == 0 ? 0 : x % 5 == 0 ? 255 : x * 4);
    white[static_cast<size_t>(x)] = (uint32_t(coverage[static_cast<size_t>(x)]) << 24) | 0xffffffu;
  }
  for (bool textured : {false, true})
    for (uint8_t alpha : {uint8_t(1), uint8_t(64), uint8_t(128), uint8_t(200), uint8_t(254), uint8_t(255)})
      for (int start : {0, 1, 2, 3, 5})
        for (int width = 1; width <= 13; ++width) {
          SCOPED_TRACE(testing::Message() << (textured ? "shape" : "fill") << " alpha " << int(alpha)
                                          << " from " << start << " width " << width);
          Target t;
          for (size_t i = 0; i < t.pixels.size(); ++i)
            t.pixels[i] = static_cast<uint32_t>(i * 2654435761u) | (i % 7 == 0 ? 0xff000000u : 0u);
          const std::vector<uint32_t> before = t.pixels;
          SDL_Color c = colour;
          c.a = alpha;
          const float x0 = float(start), x1 = float(start + width);
          SDL_Vertex quad[4] = {V(x0, 4, c, 0, 0), V(x1, 4, c, 1, 0), V(x1, 6, c, 1, 1), V(x0, 6, c, 0, 1)};
          // One texel a pixel: the texture's row starts at the span's first pixel.
          const SoftwareRasterizer::Image part{white.data(), width, 1, 64, coverage.data()};
          const int indices[6] = {0, 1, 2, 0, 2, 3};
          t.raster.DrawTriangles(textured ? &part : nullptr, quad, 4, indices, 6);
          for (int x = 0; x < 64; ++x) {
            const size_t i = size_t(5 * 64 + x);
            uint32_t expected = before[i];
            if (x >= start && x < start + width) {
              uint32_t a = alpha;
              if (textured) {
                const uint32_t texel = coverage[static_cast<size_t>(x - start)];
                a = (texel * alpha + 128 + ((texel * alpha + 128) >> 8)) >> 8;  // texel x alpha / 255
              }
              expected = blend(before[i], rgb, a);
            }
            ASSERT_EQ(t.pixels[i], expected) << "x " << x;
          }
        }
}

TEST(SoftwareRasterizer, AShapeDrawnUnderAClipShowsThePixelsItShowsDrawnWhole) {
  // A frame drawn in part draws every shape again under a clip that can cut it anywhere: each pixel must
  // get the texel it gets when the shape is drawn whole (the span's texels are not found afresh at the
  // clip's edge). Textures of uneven texels, white (an alpha plane) and coloured.
  std::vector<uint32_t> texels(13 * 9);
  std::vector<uint8_t> alphas(texels.size());
  uint32_t seed = 12345;
  for (size_t i = 0; i < texels.size(); ++i) {
    seed = seed * 1664525u + 1013904223u;
    alphas[i] = static_cast<uint8_t>(seed >> 24);
    texels[i] = (seed & 0xff000000u) | ((seed >> 4) & 0x00ffffffu);
  }
  struct Shape {
    const char* name;
    float x0, y0, x1, y1;  // an upright rectangle's corners, or a rotated one's when `turn`
    bool turn;
  };
  const Shape shapes[] = {
      {"enlarged 1.25 times (nearest texel)", 3.3f, 5.6f, 3.3f + 13 * 1.25f * 2, 5.6f + 9 * 1.25f * 2, false},
      {"enlarged 3.7 times (filtered)", 1.7f, 2.2f, 1.7f + 13 * 3.7f, 2.2f + 9 * 3.7f, false},
      {"shrunk", 4.1f, 3.9f, 4.1f + 13 * 0.8f, 3.9f + 9 * 0.8f, false},
      {"turned", 8.4f, 6.2f, 50.3f, 44.9f, true},
  };
  const SDL_Color white{255, 255, 255, 255};
  const int indices[6] = {0, 1, 2, 0, 2, 3};
  for (const Shape& s : shapes) {
    SDL_Vertex quad[4] = {V(s.x0, s.y0, white, 0, 0), V(s.x1, s.y0, white, 1, 0), V(s.x1, s.y1, white, 1, 1),
                          V(s.x0, s.y1, white, 0, 1)};
    if (s.turn) {
      quad[1].position = {s.x1, s.y0 + 9.3f};
      quad[3].position = {quad[0].position.x + quad[2].position.x - quad[1].position.x,
                          quad[0].position.y + quad[2].position.y - quad[1].position.y};
    }
    for (bool alphaPlane : {true, false}) {
      SoftwareRasterizer::Image image{texels.data(), 13, 9, 13, alphaPlane ? alphas.data() : nullptr};
      Target whole;
      whole.raster.DrawTriangles(&image, quad, 4, indices, 6);
      for (int x = 0; x < 64; ++x)
        for (int y : {0, 7, 20}) {
          Target part;
          part.raster.SetClip(x, y, 64, 64);
          part.raster.DrawTriangles(&image, quad, 4, indices, 6);
          int differing = 0;
          for (int py = y; py < 64; ++py)
            for (int px = x; px < 64; ++px) differing += part.at(px, py) != whole.at(px, py);
          ASSERT_EQ(differing, 0) << s.name << (alphaPlane ? ", white" : ", coloured") << ", clip from " << x
                                  << "," << y;
        }
    }
  }
}
