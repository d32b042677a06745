#include "platform/render/SoftwareRasterizer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <type_traits>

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
  const SDL_Vertex& va = *corners[0];
  const SDL_Vertex& vb = *corners[1];
  const SDL_Vertex& vc = *corners[2];
  const SDL_Color col = va.color;
  if (col.a == 0) return;
  const SDL_FPoint p0 = va.position, p1 = vb.position, p2 = vc.position;
  const float area = (p1.x - p0.x) * (p2.y - p0.y) - (p2.x - p0.x) * (p1.y - p0.y);
  if (!(std::abs(area) > 1e-6f)) return;  // also drops NaN positions

  // Texture coordinates as planes over the screen: u(x, y) = u0 + dudx (x - x0) + dudy (y - y0).
  float dudx = 0, dudy = 0, dvdx = 0, dvdy = 0;
  if (image) {
    const float inv = 1.0f / area;
    const float du1 = vb.tex_coord.x - va.tex_coord.x, du2 = vc.tex_coord.x - va.tex_coord.x;
    const float dv1 = vb.tex_coord.y - va.tex_coord.y, dv2 = vc.tex_coord.y - va.tex_coord.y;
    const float ex1 = p1.x - p0.x, ey1 = p1.y - p0.y, ex2 = p2.x - p0.x, ey2 = p2.y - p0.y;
    dudx = (du1 * ey2 - du2 * ey1) * inv;
    dudy = (du2 * ex1 - du1 * ex2) * inv;
    dvdx = (dv1 * ey2 - dv2 * ey1) * inv;
    dvdy = (dv2 * ex1 - dv1 * ex2) * inv;
  }

  Edge edges[4];
  int edgeCount = 0;
  float minY = p0.y, maxY = p0.y;
  for (int k = 0; k < n; ++k) {
    const SDL_FPoint p = corners[k]->position, q = corners[(k + 1) % n]->position;
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
    if (p.y != q.y) edges[edgeCount++] = MakeEdge(p, q);  // level edges cross no row centre
  }
  const int yStart = std::max(clipY0_, CeilInt(minY - 0.5f));
  const int yEnd = std::min(clipY1_, CeilInt(maxY - 0.5f));
  const uint32_t cr = col.r, cg = col.g, cb = col.b, ca = col.a;
  const bool white = cr == 255 && cg == 255 && cb == 255;
  const float texW = image ? static_cast<float>(image->width) : 0,
              texH = image ? static_cast<float>(image->height) : 0;

  for (int y = yStart; y < yEnd; ++y) {
    const float yc = static_cast<float>(y) + 0.5f;
    // A convex outline crosses a row centre exactly twice (edges are half-open in y).
    float left = 0, right = 0;
    int crossings = 0;
    for (int k = 0; k < edgeCount; ++k) {
      const Edge& e = edges[k];
      if (yc < e.yTop || yc >= e.yBottom) continue;
      const float x = e.x0 + (yc - e.y0) * e.dxdy;
      if (crossings++ == 0) {
        left = right = x;
      } else {
        left = std::min(left, x);
        right = std::max(right, x);
      }
    }
    if (crossings < 2) continue;
    const int xStart = std::max(clipX0_, CeilInt(left - 0.5f));
    const int xEnd = std::min(clipX1_, CeilInt(right - 0.5f));
    if (xStart >= xEnd) continue;
    uint32_t* row = target_ + static_cast<ptrdiff_t>(y) * pitch_;
    if (!image) {
      if (ca == 255) {
        std::fill(row + xStart, row + xEnd, 0xff000000u | (cr << 16) | (cg << 8) | cb);
      } else {
        const uint32_t srb = (cr << 16) | cb, sg = cg << 8;
        for (int x = xStart; x < xEnd; ++x) row[x] = BlendConstant(row[x], srb, sg, ca);
      }
      continue;
    }
    const float xc = static_cast<float>(xStart) + 0.5f;
    const float spanU = va.tex_coord.x + dudx * (xc - p0.x) + dudy * (yc - p0.y);
    const float spanV = va.tex_coord.y + dvdx * (xc - p0.x) + dvdy * (yc - p0.y);
    // Texel coordinates in 16.16 fixed point, stepped along the span. Locals, not members: the stores
    // into the target may alias the texture as far as the compiler knows.
    const uint32_t* tex = image->pixels;
    const int pitch = image->pitch;
    const int64_t maxU = (static_cast<int64_t>(image->width) << 16) - 1;
    const int64_t maxV = (static_cast<int64_t>(image->height) << 16) - 1;
    int64_t U = static_cast<int64_t>(spanU * texW * 65536.0f),
            V = static_cast<int64_t>(spanV * texH * 65536.0f);
    const int64_t dU = static_cast<int64_t>(dudx * texW * 65536.0f),
                  dV = static_cast<int64_t>(dvdx * texH * 65536.0f);
    const int count = xEnd - xStart;
    const int64_t lastU = U + dU * (count - 1), lastV = V + dV * (count - 1);
    const bool inside = U >= 0 && U <= maxU && V >= 0 && V <= maxV && lastU >= 0 && lastU <= maxU &&
                        lastV >= 0 && lastV <= maxV;
    uint32_t* out = row + xStart;
    if (image->alpha) {
      // The common case: a white shape tinted by the vertex colour; only coverage varies.
      const uint32_t srb = (cr << 16) | cb, sg = cg << 8;
      const uint32_t solid = 0xff000000u | (cr << 16) | (cg << 8) | cb;
      const int w = image->width;
      const uint8_t* alpha = image->alpha;
      auto put = [out, srb, sg, solid](int i, uint32_t a) {
        if (a == 0) return;
        out[i] = a == 255 ? solid : BlendConstant(out[i], srb, sg, a);
      };
      auto span = [&](auto clamp, auto fade) {
        int64_t u = U, v = V;
        for (int i = 0; i < count; ++i, u += dU, v += dV) {
          int64_t cu = u, cv = v;
          if constexpr (decltype(clamp)::value) {
            cu = std::clamp<int64_t>(cu, 0, maxU);
            cv = std::clamp<int64_t>(cv, 0, maxV);
          }
          uint32_t a = alpha[static_cast<ptrdiff_t>(cv >> 16) * w + (cu >> 16)];
          if constexpr (decltype(fade)::value) a = Mul255(a, ca);
          put(i, a);
        }
      };
      using Yes = std::true_type;
      using No = std::false_type;
      // Less than two thirds of a texel a pixel: enlarged one and a half times or more.
      constexpr int64_t kMagnified = 0x10000 * 2 / 3;
      const bool magnified = dU > -kMagnified && dU < kMagnified && dV > -kMagnified && dV < kMagnified;
      if (magnified) {
        // Much enlarged shapes (big buttons, discs) are filtered like a GPU's linear sampling, so their
        // edges stay smooth; texel centres sit at half texels. Nearer sizes keep the cheaper nearest texel.
        const int h = image->height;
        int64_t u = U - 0x8000, v = V - 0x8000;
        for (int i = 0; i < count; ++i, u += dU, v += dV) {
          const int64_t cu = std::clamp<int64_t>(u, 0, maxU), cv = std::clamp<int64_t>(v, 0, maxV);
          const int x0 = static_cast<int>(cu >> 16), y0 = static_cast<int>(cv >> 16);
          const int x1 = std::min(x0 + 1, w - 1), y1 = std::min(y0 + 1, h - 1);
          const uint32_t fx = static_cast<uint32_t>(cu >> 8) & 0xffu,
                         fy = static_cast<uint32_t>(cv >> 8) & 0xffu;
          const uint8_t* r0 = alpha + static_cast<ptrdiff_t>(y0) * w;
          const uint8_t* r1 = alpha + static_cast<ptrdiff_t>(y1) * w;
          const uint32_t top = r0[x0] * (256 - fx) + r0[x1] * fx;
          const uint32_t bottom = r1[x0] * (256 - fx) + r1[x1] * fx;
          uint32_t a = (top * (256 - fy) + bottom * fy + 32768) >> 16;
          if (ca != 255) a = Mul255(a, ca);
          put(i, a);
        }
      } else if (inside && dV == 0) {
        // Upright shapes and text: the texel row is the same along the span.
        const uint8_t* texRow = alpha + static_cast<ptrdiff_t>(V >> 16) * w;
        int64_t u = U;
        if (ca == 255)
          for (int i = 0; i < count; ++i, u += dU) put(i, texRow[u >> 16]);
        else
          for (int i = 0; i < count; ++i, u += dU) put(i, Mul255(texRow[u >> 16], ca));
      } else if (inside) {
        ca == 255 ? span(No{}, No{}) : span(No{}, Yes{});
      } else {
        ca == 255 ? span(Yes{}, No{}) : span(Yes{}, Yes{});
      }
      continue;
    }
    for (int i = 0; i < count; ++i, U += dU, V += dV) {
      int64_t cu = U, cv = V;
      if (!inside) {
        cu = std::clamp<int64_t>(cu, 0, maxU);
        cv = std::clamp<int64_t>(cv, 0, maxV);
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
}
