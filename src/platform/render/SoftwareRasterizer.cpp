#include "platform/render/SoftwareRasterizer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {
// a * b / 255, exact to rounding, for 8-bit channels.
inline uint32_t Mul255(uint32_t a, uint32_t b) {
  uint32_t t = a * b + 128;
  return (t + (t >> 8)) >> 8;
}

// Source over destination, straight alpha: rgb = s*a + d*(1-a), alpha = a + d*(1-a).
inline uint32_t Blend(uint32_t dst, uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
  if (a == 255) return 0xff000000u | (r << 16) | (g << 8) | b;
  const uint32_t ia = 255 - a;
  const uint32_t dr = (dst >> 16) & 0xff, dg = (dst >> 8) & 0xff, db = dst & 0xff, da = dst >> 24;
  return ((a + Mul255(da, ia)) << 24) | ((Mul255(r, a) + Mul255(dr, ia)) << 16) |
         ((Mul255(g, a) + Mul255(dg, ia)) << 8) | (Mul255(b, a) + Mul255(db, ia));
}

// A constant colour (rb and g lanes of 0x00RR00BB / 0x0000GG00) over dst with coverage a in 0..255,
// two channels a multiply. Dividing by 256 (with a scaled to 0..256) is within one step of /255.
inline uint32_t BlendConstant(uint32_t dst, uint32_t srb, uint32_t sg, uint32_t a) {
  const uint32_t a1 = a + (a >> 7), ia = 256 - a1;
  const uint32_t rb = ((srb * a1 + (dst & 0xff00ffu) * ia) >> 8) & 0xff00ffu;
  const uint32_t g = ((sg * a1 + (dst & 0x00ff00u) * ia) >> 8) & 0x00ff00u;
  const uint32_t alpha = ((a1 * 255 + (dst >> 24) * ia) >> 8) << 24;
  return alpha | rb | g;
}

// ceil for the float coordinates of a frame (well inside the int range), without a library call.
inline int CeilInt(float f) {
  const int i = static_cast<int>(f);
  return i + (f > static_cast<float>(i) ? 1 : 0);
}

struct Edge {
  float x0, y0, dxdy, yTop, yBottom;
};

// Edges are described from their upper end, so a shared edge gives both triangles the same crossings.
Edge MakeEdge(SDL_FPoint p, SDL_FPoint q) {
  if (p.y > q.y || (p.y == q.y && p.x > q.x)) std::swap(p, q);
  Edge e;
  e.x0 = p.x;
  e.y0 = p.y;
  e.yTop = p.y;
  e.yBottom = q.y;
  e.dxdy = q.y != p.y ? (q.x - p.x) / (q.y - p.y) : 0;
  return e;
}
// What a polygon's rows share: its edges, its rows on the target, its colour and how its texture
// coordinates change across the screen.
struct PolygonSetup {
  Edge edges[4];
  int edgeCount = 0;
  int yStart = 0, yEnd = 0;  // rows drawn: yStart <= y < yEnd
  uint32_t cr = 0, cg = 0, cb = 0, ca = 0;
  bool white = false;  // the tint leaves colours as they are
  // Texture coordinates as planes over the screen: u(x, y) = u0 + dudx (x - x0) + dudy (y - y0).
  SDL_FPoint origin{};  // (x0, y0): the first corner
  SDL_FPoint uv0{};     // (u0, v0)
  float dudx = 0, dudy = 0, dvdx = 0, dvdy = 0;
  float texW = 0, texH = 0;  // texels
};

// The texels along one span in 16.16 fixed point: the first, the step per pixel, the largest valid
// ones, and whether every one of them lies inside the texture (no clamping needed).
struct TexelSteps {
  int64_t U, V, dU, dV, maxU, maxV;
  int count;
  bool inside;
};

// The span's texels are found from the shape's own first pixel on the row (xShape), then stepped to the
// first pixel drawn (xStart, later when a clip cuts the row): a pixel gets the same texel whichever clip
// it is drawn under, so a frame drawn in part shows the pixels of the frame drawn whole.
TexelSteps StepsAlong(const PolygonSetup& p, const SoftwareRasterizer::Image& image, int xShape, int xStart,
                      int xEnd, float yc) {
  const float xc = static_cast<float>(xShape) + 0.5f;
  const float spanU = p.uv0.x + p.dudx * (xc - p.origin.x) + p.dudy * (yc - p.origin.y);
  const float spanV = p.uv0.y + p.dvdx * (xc - p.origin.x) + p.dvdy * (yc - p.origin.y);
  TexelSteps t;
  t.maxU = (static_cast<int64_t>(image.width) << 16) - 1;
  t.maxV = (static_cast<int64_t>(image.height) << 16) - 1;
  t.U = static_cast<int64_t>(spanU * p.texW * 65536.0f);
  t.V = static_cast<int64_t>(spanV * p.texH * 65536.0f);
  t.dU = static_cast<int64_t>(p.dudx * p.texW * 65536.0f);
  t.dV = static_cast<int64_t>(p.dvdx * p.texH * 65536.0f);
  t.U += t.dU * (xStart - xShape);
  t.V += t.dV * (xStart - xShape);
  t.count = xEnd - xStart;
  const int64_t lastU = t.U + t.dU * (t.count - 1), lastV = t.V + t.dV * (t.count - 1);
  t.inside = t.U >= 0 && t.U <= t.maxU && t.V >= 0 && t.V <= t.maxV && lastU >= 0 && lastU <= t.maxU &&
             lastV >= 0 && lastV <= t.maxV;
  return t;
}

#if defined(__SSE2__)
// Four pixels of BlendConstant at once, exactly: each 8-bit channel d becomes (s a1 + d (256 - a1)) >> 8,
// which never leaves 16 bits (at most 255 x 256), as the scalar lanes never carry into each other.
// a1lo / a1hi: a1 of pixels 0-1 / 2-3 in every 16-bit lane of the pixel; s: b, g, r, 255 of the colour.
inline __m128i BlendFour(__m128i d, __m128i a1lo, __m128i a1hi, __m128i s) {
  const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(256);
  __m128i lo = _mm_unpacklo_epi8(d, zero), hi = _mm_unpackhi_epi8(d, zero);
  lo = _mm_add_epi16(_mm_mullo_epi16(lo, _mm_sub_epi16(full, a1lo)), _mm_mullo_epi16(s, a1lo));
  hi = _mm_add_epi16(_mm_mullo_epi16(hi, _mm_sub_epi16(full, a1hi)), _mm_mullo_epi16(s, a1hi));
  return _mm_packus_epi16(_mm_srli_epi16(lo, 8), _mm_srli_epi16(hi, 8));
}

// b, g, r, 255 of an 0x00RRGGBB colour in the 16-bit lanes of two pixels.
inline __m128i ChannelsOf(uint32_t rgb) {
  const __m128i c = _mm_cvtsi32_si128(static_cast<int>(rgb | 0xff000000u));
  const __m128i wide = _mm_unpacklo_epi8(c, _mm_setzero_si128());
  return _mm_unpacklo_epi64(wide, wide);
}
#endif

// The colour (0x00RRGGBB) over count pixels with one coverage a (0..255), as BlendConstant.
void BlendConstantSpan(uint32_t* out, int count, uint32_t rgb, uint32_t a) {
  const uint32_t srb = rgb & 0xff00ffu, sg = rgb & 0x00ff00u;
  int i = 0;
#if defined(__SSE2__)
  const __m128i s = ChannelsOf(rgb);
  const __m128i a1 = _mm_set1_epi16(static_cast<short>(a + (a >> 7)));
  for (; i + 4 <= count; i += 4) {
    __m128i* p = reinterpret_cast<__m128i*>(out + i);
    _mm_storeu_si128(p, BlendFour(_mm_loadu_si128(p), a1, a1, s));
  }
#endif
  for (; i < count; ++i) out[i] = BlendConstant(out[i], srb, sg, a);
}

// The colour (0x00RRGGBB) over count pixels, each with its own coverage (0..255), as BlendConstant; a
// pixel of coverage 0 is left as it is, one of 255 takes the colour.
void BlendCoverageSpan(uint32_t* out, const uint8_t* coverage, int count, uint32_t rgb) {
  const uint32_t srb = rgb & 0xff00ffu, sg = rgb & 0x00ff00u, solid = 0xff000000u | rgb;
  int i = 0;
#if defined(__SSE2__)
  const __m128i s = ChannelsOf(rgb);
  const __m128i solids = _mm_set1_epi32(static_cast<int>(solid));
  for (; i + 4 <= count; i += 4) {
    uint32_t four = 0;
    std::memcpy(&four, coverage + i, 4);
    __m128i* p = reinterpret_cast<__m128i*>(out + i);
    if (four == 0) continue;
    if (four == 0xffffffffu) {
      _mm_storeu_si128(p, solids);
      continue;
    }
    __m128i a = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(four)), _mm_setzero_si128());
    a = _mm_add_epi16(a, _mm_srli_epi16(a, 7));  // a1 of each pixel
    a = _mm_unpacklo_epi16(a, a);
    _mm_storeu_si128(p, BlendFour(_mm_loadu_si128(p), _mm_unpacklo_epi32(a, a), _mm_unpackhi_epi32(a, a), s));
  }
#endif
  for (; i < count; ++i) {
    const uint32_t a = coverage[i];
    if (a != 0) out[i] = a == 255 ? solid : BlendConstant(out[i], srb, sg, a);
  }
}

// Pixels of an untextured span: the colour, blended by its alpha.
void FillPixels(uint32_t* out, int count, const PolygonSetup& p) {
  const uint32_t rgb = (p.cr << 16) | (p.cg << 8) | p.cb;
  if (p.ca == 255)
    std::fill(out, out + count, 0xff000000u | rgb);
  else
    BlendConstantSpan(out, count, rgb, p.ca);
}

// Pixels of a span of a white shape (its alphas only) tinted by the colour: only coverage varies. The
// coverage of a stretch of pixels is read first, then blended four pixels at a time.
// Locals, not members, in the loops: the stores into the target may alias the texture as far as the
// compiler knows.
void CoveragePixels(uint32_t* out, const TexelSteps& t, const SoftwareRasterizer::Image& image,
                    const PolygonSetup& p) {
  const uint32_t ca = p.ca;
  const uint32_t rgb = (p.cr << 16) | (p.cg << 8) | p.cb;
  const int w = image.width;
  const uint8_t* alpha = image.alpha;
  const int64_t dU = t.dU, dV = t.dV, maxU = t.maxU, maxV = t.maxV;
  // Less than two thirds of a texel a pixel: enlarged one and a half times or more.
  constexpr int64_t kMagnified = 0x10000 * 2 / 3;
  const bool magnified = dU > -kMagnified && dU < kMagnified && dV > -kMagnified && dV < kMagnified;
  constexpr int kStretch = 256;
  uint8_t coverage[kStretch];
  int64_t u = t.U, v = t.V;
  if (magnified) u -= 0x8000, v -= 0x8000;  // texel centres sit at half texels
  for (int first = 0; first < t.count; first += kStretch) {
    const int n = std::min(kStretch, t.count - first);
    if (magnified && dV == 0) {
      // Upright: the two texel rows and their weights are the same along the span, so each texel column
      // is blended vertically once (the same sums as blending the rows first: the weights distribute).
      const int64_t cv = std::clamp<int64_t>(v, 0, maxV);
      const int y0 = static_cast<int>(cv >> 16), y1 = std::min(y0 + 1, image.height - 1);
      const uint32_t fy = static_cast<uint32_t>(cv >> 8) & 0xffu;
      const uint8_t* r0 = alpha + static_cast<ptrdiff_t>(y0) * w;
      const uint8_t* r1 = alpha + static_cast<ptrdiff_t>(y1) * w;
      const int64_t uEnd = u + dU * (n - 1);
      const int xa = static_cast<int>(std::clamp<int64_t>(std::min(u, uEnd), 0, maxU) >> 16);
      const int xb =
          std::min(static_cast<int>(std::clamp<int64_t>(std::max(u, uEnd), 0, maxU) >> 16) + 1, w - 1);
      uint32_t columns[kStretch + 2];  // magnified: a span of n pixels reads fewer than n texels
      uint32_t* column = columns - xa;
      for (int x = xa; x <= xb; ++x) column[x] = r0[x] * (256 - fy) + r1[x] * fy;
      for (int i = 0; i < n; ++i, u += dU) {
        const int64_t cu = std::clamp<int64_t>(u, 0, maxU);
        const int x0 = static_cast<int>(cu >> 16), x1 = std::min(x0 + 1, w - 1);
        const uint32_t fx = static_cast<uint32_t>(cu >> 8) & 0xffu;
        coverage[i] = static_cast<uint8_t>((column[x0] * (256 - fx) + column[x1] * fx + 32768) >> 16);
      }
    } else if (magnified) {
      // Much enlarged shapes (big buttons, discs) are filtered like a GPU's linear sampling, so their
      // edges stay smooth. Nearer sizes keep the cheaper nearest texel.
      const int h = image.height;
      for (int i = 0; i < n; ++i, u += dU, v += dV) {
        const int64_t cu = std::clamp<int64_t>(u, 0, maxU), cv = std::clamp<int64_t>(v, 0, maxV);
        const int x0 = static_cast<int>(cu >> 16), y0 = static_cast<int>(cv >> 16);
        const int x1 = std::min(x0 + 1, w - 1), y1 = std::min(y0 + 1, h - 1);
        const uint32_t fx = static_cast<uint32_t>(cu >> 8) & 0xffu,
                       fy = static_cast<uint32_t>(cv >> 8) & 0xffu;
        const uint8_t* r0 = alpha + static_cast<ptrdiff_t>(y0) * w;
        const uint8_t* r1 = alpha + static_cast<ptrdiff_t>(y1) * w;
        const uint32_t top = r0[x0] * (256 - fx) + r0[x1] * fx;
        const uint32_t bottom = r1[x0] * (256 - fx) + r1[x1] * fx;
        coverage[i] = static_cast<uint8_t>((top * (256 - fy) + bottom * fy + 32768) >> 16);
      }
    } else if (t.inside && dV == 0) {
      // Upright shapes and text: the texel row is the same along the span.
      const uint8_t* texRow = alpha + static_cast<ptrdiff_t>(t.V >> 16) * w;
      for (int i = 0; i < n; ++i, u += dU) coverage[i] = texRow[u >> 16];
    } else if (t.inside) {
      for (int i = 0; i < n; ++i, u += dU, v += dV)
        coverage[i] = alpha[static_cast<ptrdiff_t>(v >> 16) * w + (u >> 16)];
    } else {
      for (int i = 0; i < n; ++i, u += dU, v += dV)
        coverage[i] = alpha[static_cast<ptrdiff_t>(std::clamp<int64_t>(v, 0, maxV) >> 16) * w +
                            (std::clamp<int64_t>(u, 0, maxU) >> 16)];
    }
    if (ca != 255)
      for (int i = 0; i < n; ++i) coverage[i] = static_cast<uint8_t>(Mul255(coverage[i], ca));
    BlendCoverageSpan(out + first, coverage, n, rgb);
  }
}

// Pixels of a span of a coloured texture: each texel tinted by the colour and blended.
void TexelPixels(uint32_t* out, TexelSteps t, const SoftwareRasterizer::Image& image, const PolygonSetup& p) {
  const uint32_t* tex = image.pixels;
  const int pitch = image.pitch;
  const uint32_t cr = p.cr, cg = p.cg, cb = p.cb, ca = p.ca;
  const bool white = p.white;
  for (int i = 0; i < t.count; ++i, t.U += t.dU, t.V += t.dV) {
    int64_t cu = t.U, cv = t.V;
    if (!t.inside) {
      cu = std::clamp<int64_t>(cu, 0, t.maxU);
      cv = std::clamp<int64_t>(cv, 0, t.maxV);
    }
    const uint32_t texel = tex[static_cast<ptrdiff_t>(cv >> 16) * pitch + (cu >> 16)];
    uint32_t a = texel >> 24;
    if (a == 0) continue;
    if (white && ca == 255 && a == 255) {
      out[i] = texel;
      continue;
    }
    uint32_t r = (texel >> 16) & 0xff, g = (texel >> 8) & 0xff, b = texel & 0xff;
    if (!white) {
      r = Mul255(r, cr);
      g = Mul255(g, cg);
      b = Mul255(b, cb);
    }
    if (ca != 255) a = Mul255(a, ca);
    out[i] = Blend(out[i], r, g, b, a);
  }
}
// Pixels drawn: x0 <= x < x1, y0 <= y < y1.
struct Clip {
  int x0, y0, x1, y1;
};

// The set-up step; false when nothing is drawn (a transparent colour, no area).
bool SetUpPolygon(const SoftwareRasterizer::Image* image, const SDL_Vertex* const* corners, int n,
                  const Clip& clip, PolygonSetup& p) {
  const SDL_Vertex& va = *corners[0];
  const SDL_Vertex& vb = *corners[1];
  const SDL_Vertex& vc = *corners[2];
  const SDL_Color col = va.color;
  if (col.a == 0) return false;
  const SDL_FPoint p0 = va.position, p1 = vb.position, p2 = vc.position;
  const float area = (p1.x - p0.x) * (p2.y - p0.y) - (p2.x - p0.x) * (p1.y - p0.y);
  if (!(std::abs(area) > 1e-6f)) return false;  // also drops NaN positions

  p.origin = p0;
  p.uv0 = va.tex_coord;
  if (image) {
    const float inv = 1.0f / area;
    const float du1 = vb.tex_coord.x - va.tex_coord.x, du2 = vc.tex_coord.x - va.tex_coord.x;
    const float dv1 = vb.tex_coord.y - va.tex_coord.y, dv2 = vc.tex_coord.y - va.tex_coord.y;
    const float ex1 = p1.x - p0.x, ey1 = p1.y - p0.y, ex2 = p2.x - p0.x, ey2 = p2.y - p0.y;
    p.dudx = (du1 * ey2 - du2 * ey1) * inv;
    p.dudy = (du2 * ex1 - du1 * ex2) * inv;
    p.dvdx = (dv1 * ey2 - dv2 * ey1) * inv;
    p.dvdy = (dv2 * ex1 - dv1 * ex2) * inv;
    p.texW = static_cast<float>(image->width);
    p.texH = static_cast<float>(image->height);
  }

  float minY = p0.y, maxY = p0.y;
  for (int k = 0; k < n; ++k) {
    const SDL_FPoint a = corners[k]->position, b = corners[(k + 1) % n]->position;
    minY = std::min(minY, a.y);
    maxY = std::max(maxY, a.y);
    if (a.y != b.y) p.edges[p.edgeCount++] = MakeEdge(a, b);  // level edges cross no row centre
  }
  p.yStart = std::max(clip.y0, CeilInt(minY - 0.5f));
  p.yEnd = std::min(clip.y1, CeilInt(maxY - 0.5f));
  p.cr = col.r;
  p.cg = col.g;
  p.cb = col.b;
  p.ca = col.a;
  p.white = p.cr == 255 && p.cg == 255 && p.cb == 255;
  return true;
}

// The span step: the pixels xStart <= x < xEnd of the row whose centre is at yc, clipped; false when none.
// The pixels of the row drawn, xStart <= x < xEnd, and the shape's own first pixel on it, xShape (before
// the clip).
bool RowSpan(const PolygonSetup& p, float yc, const Clip& clip, int& xShape, int& xStart, int& xEnd) {
  // A convex outline crosses a row centre exactly twice (edges are half-open in y).
  float left = 0, right = 0;
  int crossings = 0;
  for (int k = 0; k < p.edgeCount; ++k) {
    const Edge& e = p.edges[k];
    if (yc < e.yTop || yc >= e.yBottom) continue;
    const float x = e.x0 + (yc - e.y0) * e.dxdy;
    if (crossings++ == 0) {
      left = right = x;
    } else {
      left = std::min(left, x);
      right = std::max(right, x);
    }
  }
  if (crossings < 2) return false;
  xShape = CeilInt(left - 0.5f);
  xStart = std::max(clip.x0, xShape);
  xEnd = std::min(clip.x1, CeilInt(right - 0.5f));
  return xStart < xEnd;
}

}  // namespace

void SoftwareRasterizer::SetClip(int x0, int y0, int x1, int y1) {
  clipX0_ = std::clamp(x0, 0, width_);
  clipY0_ = std::clamp(y0, 0, height_);
  clipX1_ = std::clamp(x1, clipX0_, width_);
  clipY1_ = std::clamp(y1, clipY0_, height_);
}

void SoftwareRasterizer::ClearClip() {
  SetClip(0, 0, width_, height_);
}

void SoftwareRasterizer::DrawTriangles(const Image* image, const SDL_Vertex* vertices, int vertexCount,
                                       const int* indices, int indexCount) {
  auto valid = [vertexCount](int i) { return i >= 0 && i < vertexCount; };
  for (int i = 0; i + 2 < indexCount;) {
    const int a = indices[i], b = indices[i + 1], c = indices[i + 2];
    if (!valid(a) || !valid(b) || !valid(c)) {
      i += 3;
      continue;
    }
    // Two triangles (a, b, c) and (a, c, d) of one convex, affinely textured quad are filled as one
    // polygon: one span a row instead of two.
    if (i + 5 < indexCount && indices[i + 3] == a && indices[i + 4] == c && valid(indices[i + 5])) {
      const SDL_Vertex* quad[4] = {&vertices[a], &vertices[b], &vertices[c], &vertices[indices[i + 5]]};
      if (IsAffineConvexQuad(quad, image != nullptr)) {
        Polygon(image, quad, 4);
        i += 6;
        continue;
      }
    }
    const SDL_Vertex* tri[3] = {&vertices[a], &vertices[b], &vertices[c]};
    Polygon(image, tri, 3);
    i += 3;
  }
}

bool SoftwareRasterizer::IsAffineConvexQuad(const SDL_Vertex* const* v, bool textured) {
  // Convex: the turn at every corner has the same sign.
  float sign = 0;
  for (int k = 0; k < 4; ++k) {
    const SDL_FPoint p = v[k]->position, q = v[(k + 1) % 4]->position, r = v[(k + 2) % 4]->position;
    const float cross = (q.x - p.x) * (r.y - q.y) - (q.y - p.y) * (r.x - q.x);
    if (cross == 0) return false;
    if (sign == 0) sign = cross;
    if ((cross > 0) != (sign > 0)) return false;
  }
  const SDL_Color c0 = v[0]->color, c3 = v[3]->color;
  if (c0.r != c3.r || c0.g != c3.g || c0.b != c3.b || c0.a != c3.a) return false;
  if (!textured) return true;
  // Affine: d's texture coordinates are where the plane of (a, b, c) puts them (a parallelogram).
  const SDL_FPoint a = v[0]->position, b = v[1]->position, c = v[2]->position, d = v[3]->position;
  const float ex = (a.x + c.x - b.x) - d.x, ey = (a.y + c.y - b.y) - d.y;
  const float eu = (v[0]->tex_coord.x + v[2]->tex_coord.x - v[1]->tex_coord.x) - v[3]->tex_coord.x;
  const float ev = (v[0]->tex_coord.y + v[2]->tex_coord.y - v[1]->tex_coord.y) - v[3]->tex_coord.y;
  return std::abs(ex) < 0.01f && std::abs(ey) < 0.01f && std::abs(eu) < 1e-4f && std::abs(ev) < 1e-4f;
}

void SoftwareRasterizer::Polygon(const Image* image, const SDL_Vertex* const* corners, int n) {
  const Clip clip{clipX0_, clipY0_, clipX1_, clipY1_};
  PolygonSetup p;
  if (!SetUpPolygon(image, corners, n, clip, p)) return;
  // An upright rectangle (its only edges that cross rows are two vertical ones over the same rows, which
  // are all the rows drawn) crosses every row at the same two places: its span is found once.
  const bool upright = p.edgeCount == 2 && p.edges[0].dxdy == 0 && p.edges[1].dxdy == 0 &&
                       p.edges[0].yTop == p.edges[1].yTop && p.edges[0].yBottom == p.edges[1].yBottom;
  int xShape = 0, xStart = 0, xEnd = 0;
  bool found = false;
  for (int y = p.yStart; y < p.yEnd; ++y) {
    const float yc = static_cast<float>(y) + 0.5f;
    if (!upright || !found) {
      if (!RowSpan(p, yc, clip, xShape, xStart, xEnd)) {
        if (upright) return;
        continue;
      }
      found = true;
    }
    uint32_t* out = target_ + static_cast<ptrdiff_t>(y) * pitch_ + xStart;
    pixelsWritten_ += static_cast<uint64_t>(xEnd - xStart);
    if (!image)
      FillPixels(out, xEnd - xStart, p);
    else if (image->alpha)
      CoveragePixels(out, StepsAlong(p, *image, xShape, xStart, xEnd, yc), *image, p);
    else
      TexelPixels(out, StepsAlong(p, *image, xShape, xStart, xEnd, yc), *image, p);
  }
}
