#pragma once

#include <cstdint>

struct SDL_Vertex;

// Draws textured, tinted, alpha-blended triangles straight into 32-bit ARGB pixels (a headless frame).
// SDL's software renderer blends textured triangles at about 25 ns a pixel, several times a frame's
// budget; this does the same blend (SDL's "blend" mode, nearest texel) in a tight span loop.
// Coverage follows the pixel-centre rule with shared edges computed identically from both sides, so the
// two triangles of a quad neither overlap nor leave a seam. Texture coordinates are 0..1 (v down).
class SoftwareRasterizer {
 public:
  // ARGB8888 pixels with straight (not premultiplied) alpha; pitch in pixels.
  struct Image {
    const uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int pitch = 0;
    // When every pixel's colour is white (sprites, text), their alphas alone (width x height, no pitch):
    // the tint is then the colour and only coverage is read.
    const uint8_t* alpha = nullptr;
  };

  SoftwareRasterizer(uint32_t* target, int width, int height, int pitch)
      : target_(target), width_(width), height_(height), pitch_(pitch) {
    ClearClip();
  }

  // Only pixels with x0 <= x < x1 and y0 <= y < y1 are drawn (clamped to the target).
  void SetClip(int x0, int y0, int x1, int y1);
  void ClearClip();

  // Triangles by index triples; a null image fills with the vertex colour. Each triangle uses the colour
  // of its first vertex (every caller tints whole shapes).
  void DrawTriangles(const Image* image, const SDL_Vertex* vertices, int vertexCount, const int* indices,
                     int indexCount);
  // Pixels written since it was made (each as often as it was drawn over): overdraw figures.
  uint64_t pixelsWritten() const { return pixelsWritten_; }

 private:
  // A triangle (n = 3) or a convex quad (n = 4) whose texture mapping is affine; colour of corners[0].
  // Drawn in three steps: the set-up (edges, rows, colour, texture planes), each row's span, and the
  // span's pixels (filled, a tinted shape's coverage, or tinted texels).
  void Polygon(const Image* image, const SDL_Vertex* const* corners, int n);
  static bool IsAffineConvexQuad(const SDL_Vertex* const* v, bool textured);

  uint32_t* target_;
  int width_, height_, pitch_;
  int clipX0_ = 0, clipY0_ = 0, clipX1_ = 0, clipY1_ = 0;
  uint64_t pixelsWritten_ = 0;
};
