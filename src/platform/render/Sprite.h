#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Vector2.h"

// A procedural texture: a white shape with anti-aliased alpha, tinted by colour when drawn.
// The pixels are a CPU description (so sprites exist headless and before any renderer); each Graphics
// turns a sprite into its own SDL texture on first draw. Sprites are immutable once made: the id keys
// the texture caches. A sprite has no size in the world: renderers and images stretch it to theirs.
class Sprite {
 public:
  enum class Shape { Rectangle, RoundedRectangle, Circle, Polygon, Ring };

  // A plain filled rectangle (every pixel white, opaque).
  static Sprite Rectangle(std::string name, int width = 16, int height = 16);
  // Corner radius in pixels. The corners are kept as a nine-slice border, so stretching keeps them round.
  static Sprite RoundedRectangle(std::string name, int width, int height, float radius);
  // A disc filling the texture (an ellipse when width != height).
  static Sprite Circle(std::string name, int diameter = 64);
  // A ring: a circle with a hole; thickness in pixels.
  static Sprite Ring(std::string name, int diameter, float thickness);
  // A filled polygon; points in 0..1 of the texture (x right, y up), in order, either winding.
  static Sprite Polygon(std::string name, std::vector<Vector2> points, int width = 64, int height = 64);
  // Any other outline: a polygon's edges only, thickness in pixels.
  static Sprite PolygonOutline(std::string name, std::vector<Vector2> points, float thickness, int width = 64,
                               int height = 64);

  const std::string& name() const { return name_; }
  Shape shape() const { return shape_; }
  int width() const { return width_; }
  int height() const { return height_; }
  // Row-major, top row first, 0xAARRGGBB with RGB white and A the coverage.
  const std::vector<uint32_t>& pixels() const { return pixels_; }
  uint8_t AlphaAt(int x, int y) const;
  // Nine-slice border in pixels (0 for shapes that stretch as a whole).
  float border() const { return border_; }
  // Every pixel fully covered (a plain rectangle): drawing needs no texture, only the colour.
  bool opaque() const { return opaque_; }
  // Unique for the process; textures are cached under it.
  uint64_t id() const { return id_; }

 private:
  Sprite(std::string name, Shape shape, int width, int height);
  std::string name_;
  Shape shape_;
  int width_;
  int height_;
  float border_ = 0;
  bool opaque_ = false;
  uint64_t id_;
  std::vector<uint32_t> pixels_;
};
