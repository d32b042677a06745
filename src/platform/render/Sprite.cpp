/*
 * Builds white sprites as pixel arrays in which only alpha varies, holding how much of each pixel
 * the shape covers. Each factory first runs the private constructor, which settles the size and
 * takes an id, then fills pixels_ from the settled size rather than from its own arguments. Curved
 * shapes and outlines pass an inside test to a general 4 x 4 sampler, while filled polygons take a
 * scanline route that gives the same kind of coverage. The id counter is the one piece of state
 * that sprites share.
 */
#include "platform/render/Sprite.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <utility>

namespace {
// Atomic, so sprites made on different threads still get distinct ids.
std::atomic<uint64_t> g_nextId{1};

// Coverage of each pixel by a shape given as an inside test in pixel coordinates (x right, y down),
// sampled 4 x 4 per pixel so edges are smooth when scaled.
std::vector<uint32_t> Rasterize(int w, int h, const std::function<bool(float, float)>& inside) {
  constexpr int kSub = 4;
  std::vector<uint32_t> pixels(static_cast<size_t>(w) * static_cast<size_t>(h));
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      int hits = 0;
      for (int sy = 0; sy < kSub; ++sy)
        for (int sx = 0; sx < kSub; ++sx)
          if (inside(static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / kSub,
                     static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / kSub))
            ++hits;
      // Sixteen samples scale to 0..255: 8 hits give 127.5, rounded to 128, and 16 give 255. RGB
      // stays white even at alpha 0.
      uint32_t alpha = static_cast<uint32_t>(std::lround(255.0 * hits / (kSub * kSub)));
      pixels[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] =
          (alpha << 24) | 0x00ffffffu;
    }
  }
  return pixels;
}

// The same 4 x 4 coverage as Rasterize for an even-odd polygon, by scanlines: each sample row finds its
// edge crossings once instead of testing every sample against every edge (start-up made dozens of these).
std::vector<uint32_t> RasterizePolygon(int w, int h, const std::vector<Vector2>& pts) {
  constexpr int kSub = 4;
  std::vector<uint16_t> hits(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
  std::vector<float> xs;
  for (int row = 0; row < h * kSub; ++row) {
    const float y = (static_cast<float>(row) + 0.5f) / kSub;
    xs.clear();
    // j trails i and starts at the last point, so the closing edge is included. With no points the
    // size underflows, but the loop body never runs.
    for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
      const Vector2& a = pts[i];
      const Vector2& b = pts[j];
      // The half-open test counts a vertex lying on the sample row once where the outline passes
      // through it, which keeps the crossings even in number. Horizontal edges fail it, so the
      // division never sees zero.
      if ((a.y > y) != (b.y > y)) xs.push_back((b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x);
    }
    std::sort(xs.begin(), xs.end());
    uint16_t* line = hits.data() + static_cast<size_t>(row / kSub) * static_cast<size_t>(w);
    // Sorted crossings pair up as enter and leave. A span from 0.5 to 1.0 gives c0 = ceil(1.5) = 2
    // and c1 = ceil(3.5) = 4, so samples 2 and 3 count towards pixel 0.
    for (size_t k = 0; k + 1 < xs.size(); k += 2) {
      // Sample columns whose centre (c + 0.5) / kSub lies in [xs[k], xs[k + 1]).
      int c0 = std::max(0, static_cast<int>(std::ceil(xs[k] * kSub - 0.5f)));
      int c1 = std::min(w * kSub, static_cast<int>(std::ceil(xs[k + 1] * kSub - 0.5f)));
      for (int c = c0; c < c1; ++c) ++line[c / kSub];
    }
  }
  std::vector<uint32_t> pixels(hits.size());
  for (size_t i = 0; i < hits.size(); ++i) {
    uint32_t alpha = static_cast<uint32_t>(std::lround(255.0 * hits[i] / (kSub * kSub)));
    pixels[i] = (alpha << 24) | 0x00ffffffu;
  }
  return pixels;
}

float DistanceToSegment(Vector2 p, Vector2 a, Vector2 b) {
  Vector2 ab = b - a;
  float len2 = ab.sqrMagnitude();
  // Clamping t keeps the nearest point on the segment, which rounds the ends of thick lines. A
  // zero-length segment uses a itself.
  float t = len2 > 0 ? std::clamp(Vector2::Dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
  return (p - (a + ab * t)).magnitude();
}

// Points given in 0..1 with y up, to pixel coordinates with y down.
std::vector<Vector2> ToPixels(const std::vector<Vector2>& points, int w, int h) {
  std::vector<Vector2> out;
  out.reserve(points.size());
  for (Vector2 p : points) out.push_back({p.x * static_cast<float>(w), (1 - p.y) * static_cast<float>(h)});
  return out;
}
}  // namespace

// Sizes below 1 become 1, so there is always at least one pixel. pixels_ is still empty here and
// the factory must fill it.
Sprite::Sprite(std::string name, Shape shape, int width, int height)
    : name_(std::move(name)),
      shape_(shape),
      width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      id_(g_nextId++) {}

uint8_t Sprite::AlphaAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  return static_cast<uint8_t>(
      pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] >> 24);
}

Sprite Sprite::Rectangle(std::string name, int width, int height) {
  Sprite s(std::move(name), Shape::Rectangle, width, height);
  s.pixels_.assign(static_cast<size_t>(s.width_) * static_cast<size_t>(s.height_), 0xffffffffu);
  s.opaque_ = true;
  return s;
}

Sprite Sprite::RoundedRectangle(std::string name, int width, int height, float radius) {
  Sprite s(std::move(name), Shape::RoundedRectangle, width, height);
  const float w = static_cast<float>(s.width_), h = static_cast<float>(s.height_);
  // Capping r at half the shorter side keeps r <= w - r and r <= h - r, which std::clamp below
  // requires.
  const float r = std::clamp(radius, 0.0f, std::min(w, h) / 2);
  s.pixels_ = Rasterize(s.width_, s.height_, [=](float x, float y) {
    // Measures from the nearest point of the rectangle inset by r. For 192 x 192 with r = 64, (10,
    // 100) is 54 away and inside, while (10, 10) is about 76 away and outside.
    float cx = std::clamp(x, r, w - r), cy = std::clamp(y, r, h - r);
    float dx = x - cx, dy = y - cy;
    return dx * dx + dy * dy <= r * r;
  });
  s.border_ = r;
  return s;
}

Sprite Sprite::Circle(std::string name, int diameter) {
  Sprite s(std::move(name), Shape::Circle, diameter, diameter);
  const float rx = static_cast<float>(s.width_) / 2.0f, ry = static_cast<float>(s.height_) / 2.0f;
  s.pixels_ = Rasterize(s.width_, s.height_, [=](float x, float y) {
    float dx = (x - rx) / rx, dy = (y - ry) / ry;
    return dx * dx + dy * dy <= 1;
  });
  return s;
}

Sprite Sprite::Ring(std::string name, int diameter, float thickness) {
  Sprite s(std::move(name), Shape::Ring, diameter, diameter);
  const float r = static_cast<float>(s.width_) / 2.0f;
  // A thickness of the radius or more leaves no hole, giving a full disc.
  const float inner = std::max(0.0f, r - thickness);
  s.pixels_ = Rasterize(s.width_, s.height_, [=](float x, float y) {
    float d2 = (x - r) * (x - r) + (y - r) * (y - r);
    return d2 <= r * r && d2 >= inner * inner;
  });
  return s;
}

Sprite Sprite::Polygon(std::string name, std::vector<Vector2> points, int width, int height) {
  Sprite s(std::move(name), Shape::Polygon, width, height);
  std::vector<Vector2> px = ToPixels(points, s.width_, s.height_);
  if (px.size() < 3) {
    s.pixels_.assign(static_cast<size_t>(s.width_) * static_cast<size_t>(s.height_), 0x00ffffffu);
    return s;
  }
  s.pixels_ = RasterizePolygon(s.width_, s.height_, px);
  return s;
}

Sprite Sprite::PolygonOutline(std::string name, std::vector<Vector2> points, float thickness, int width,
                              int height) {
  Sprite s(std::move(name), Shape::Polygon, width, height);
  std::vector<Vector2> px = ToPixels(points, s.width_, s.height_);
  const float half = thickness / 2;
  const size_t n = px.size();
  // Two points would otherwise yield the same segment twice. With no edges the loop is skipped, so
  // % n never runs with n = 0.
  const size_t edges = n > 2 ? n : (n == 2 ? 1 : 0);  // closed outline, or a single segment
  // Capturing by reference is fine because Rasterize finishes with the test before returning.
  s.pixels_ = Rasterize(s.width_, s.height_, [&](float x, float y) {
    for (size_t i = 0; i < edges; ++i)
      if (DistanceToSegment({x, y}, px[i], px[(i + 1) % n]) <= half) return true;
    return false;
  });
  return s;
}
