#include "platform/render/OcclusionCuller.h"

#include <algorithm>
#include <cmath>

namespace {
bool Inside(const SDL_Rect& inner, const SDL_Rect& outer) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
         inner.y + inner.h <= outer.y + outer.h;
}

bool Whole(float v) {
  return v == std::floor(v);
}

// The pixels certainly covered by a shape filling x0..x1 x y0..y1 (output pixels). The rasterizer and
// OpenGL cover the pixels whose centres are inside, so at least ceil(x0)..floor(x1). SDL's software fill
// truncates its corner and its size: on whole pixels it covers exactly those, else it may fall a pixel
// short, so a pixel less all round holds.
SDL_Rect CertainlyCovered(float x0, float y0, float x1, float y1, bool truncated) {
  const bool exact = !truncated || (Whole(x0) && Whole(y0) && Whole(x1) && Whole(y1));
  const int in = exact ? 0 : 1;
  const int l = int(std::ceil(std::min(x0, x1))) + in, t = int(std::ceil(std::min(y0, y1))) + in;
  const int r = int(std::floor(std::max(x0, x1))) - in, b = int(std::floor(std::max(y0, y1))) - in;
  return {l, t, std::max(r - l, 0), std::max(b - t, 0)};
}

// `pieces` with `cover` taken away, into `next` (cleared first): a piece the cover misses stays whole, one
// it meets leaves what of it lies above, below, left and right of the overlap.
void TakeAway(const std::vector<SDL_Rect>& pieces, const SDL_Rect& cover, std::vector<SDL_Rect>& next) {
  next.clear();
  for (const SDL_Rect& p : pieces) {
    SDL_Rect o;
    if (!SDL_IntersectRect(&p, &cover, &o)) {
      next.push_back(p);
      continue;
    }
    if (o.y > p.y) next.push_back({p.x, p.y, p.w, o.y - p.y});
    if (o.y + o.h < p.y + p.h) next.push_back({p.x, o.y + o.h, p.w, p.y + p.h - o.y - o.h});
    if (o.x > p.x) next.push_back({p.x, o.y, o.x - p.x, o.h});
    if (o.x + o.w < p.x + p.w) next.push_back({o.x + o.w, o.y, p.x + p.w - o.x - o.w, o.h});
  }
}

// What is left of `r` once the covers are taken away, into `pieces`; false when that comes to more than
// kMostPieces rectangles (not worth finding out).
constexpr size_t kMostPieces = 64;
bool Uncovered(const SDL_Rect& r, const std::vector<SDL_Rect>& covers, std::vector<SDL_Rect>& pieces) {
  static thread_local std::vector<SDL_Rect> next;
  pieces.assign(1, r);
  for (const SDL_Rect& c : covers) {
    TakeAway(pieces, c, next);
    pieces.swap(next);
    if (pieces.empty()) return true;
    if (pieces.size() > kMostPieces) return false;
  }
  return true;
}

int64_t Area(const SDL_Rect& r) {
  return int64_t(r.w) * r.h;
}

// A few rectangles holding what is left of `r` once some of the covers are taken away, into `pieces`:
// the largest covers first, each taken away only when what is left stays within `most` rectangles. What is
// left may then hold covered pixels too (drawing a command there again is harmless: a later cover
// overwrites it), which is what lets many small covers (furniture, windows) leave a large shape that
// larger ones mostly hide drawn in a few pieces instead of whole.
void FewPieces(const SDL_Rect& r, const std::vector<SDL_Rect>& covers, size_t most,
               std::vector<SDL_Rect>& pieces) {
  static thread_local std::vector<const SDL_Rect*> order;
  static thread_local std::vector<SDL_Rect> next;
  order.clear();
  for (const SDL_Rect& c : covers) order.push_back(&c);
  std::stable_sort(order.begin(), order.end(),
                   [](const SDL_Rect* a, const SDL_Rect* b) { return Area(*a) > Area(*b); });
  pieces.assign(1, r);
  for (const SDL_Rect* c : order) {
    TakeAway(pieces, *c, next);
    if (next.size() <= most) pieces.swap(next);
    if (pieces.empty()) return;
  }
}

bool Opaque(const SDL_Vertex* v, int n) {
  for (int i = 0; i < n; ++i)
    if (v[i].color.a != 255) return false;
  return true;
}

// Two triangles over the four corners of an axis-aligned rectangle, sharing its diagonal: they cover it.
bool RectangleQuad(const SDL_Vertex* v, const int* idx, SDL_FRect& r) {
  float x0 = v[0].position.x, x1 = x0, y0 = v[0].position.y, y1 = y0;
  for (int i = 1; i < 4; ++i) {
    x0 = std::min(x0, v[i].position.x), x1 = std::max(x1, v[i].position.x);
    y0 = std::min(y0, v[i].position.y), y1 = std::max(y1, v[i].position.y);
  }
  int corners = 0;  // bit per corner: (x is x1) + 2 (y is y1)
  for (int i = 0; i < 4; ++i) {
    const float x = v[i].position.x, y = v[i].position.y;
    if ((x != x0 && x != x1) || (y != y0 && y != y1)) return false;
    corners |= 1 << ((x == x1 ? 1 : 0) + (y == y1 ? 2 : 0));
  }
  if (corners != 0xf || x1 - x0 <= 0 || y1 - y0 <= 0) return false;
  // The vertices the two triangles share must be two opposite corners.
  int shared[3], n = 0;
  for (int a = 0; a < 3; ++a)
    for (int b = 3; b < 6; ++b)
      if (idx[a] == idx[b] && n < 3) shared[n++] = idx[a];
  if (n != 2 || shared[0] < 0 || shared[0] > 3 || shared[1] < 0 || shared[1] > 3) return false;
  const SDL_FPoint p = v[shared[0]].position, q = v[shared[1]].position;
  if (p.x == q.x || p.y == q.y) return false;
  r = {x0, y0, x1 - x0, y1 - y0};
  return true;
}

// The indices Graphics::DrawSprite gives a nine-slice sprite's edges and middle (a 4 x 4 grid of
// vertices, the five cells that are not corners).
bool NineSliceMiddle(const int* idx) {
  int k = 0;
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      if (row != 1 && col != 1) continue;
      const int i = row * 4 + col;
      for (int e : {i, i + 1, i + 5, i, i + 5, i + 4})
        if (idx[k++] != e) return false;
    }
  return true;
}
}  // namespace

int OcclusionCuller::Covered(const DrawList& list, const DrawList::Command& c, SDL_Rect out[2]) const {
  if (c.kind == DrawList::Kind::FillOpaque) {
    out[0] = CertainlyCovered(c.rect.x, c.rect.y, c.rect.x + c.rect.w, c.rect.y + c.rect.h, true);
    return 1;
  }
  if (c.kind != DrawList::Kind::Triangles || c.texture) return 0;
  const SDL_Vertex* v = list.vertices(c);
  const int* idx = list.indices(c);
  if (!Opaque(v, c.vertexCount)) return 0;
  SDL_FRect r;
  if (c.vertexCount == 4 && c.indexCount == 6 && RectangleQuad(v, idx, r)) {
    out[0] = CertainlyCovered(r.x, r.y, r.x + r.w, r.y + r.h, false);
    return 1;
  }
  if (c.vertexCount == 16 && c.indexCount == 30 && NineSliceMiddle(idx)) {
    // An axis-aligned grid: the middle column top to bottom and the middle row side to side.
    float xs[4], ys[4];
    for (int i = 0; i < 4; ++i) xs[i] = v[i].position.x, ys[i] = v[i * 4].position.y;
    for (int i = 0; i < 16; ++i)
      if (v[i].position.x != xs[i % 4] || v[i].position.y != ys[i / 4]) return 0;
    out[0] = CertainlyCovered(xs[1], ys[0], xs[2], ys[3], false);
    out[1] = CertainlyCovered(xs[0], ys[1], xs[3], ys[2], false);
    return 2;
  }
  return 0;
}

void OcclusionCuller::AddCover(const SDL_Rect& r) {
  if (r.w <= 0 || r.h <= 0) return;
  for (const SDL_Rect& c : covers_)
    if (Inside(r, c)) return;
  if (covers_.size() < kCovers) {
    covers_.push_back(r);
    return;
  }
  auto smallest = std::min_element(covers_.begin(), covers_.end(),
                                   [&](const SDL_Rect& a, const SDL_Rect& b) { return Area(a) < Area(b); });
  if (Area(*smallest) < Area(r)) *smallest = r;
}

void OcclusionCuller::Find(const DrawList& list, const SDL_Rect& area, std::vector<Verdict>& verdicts) {
  const std::vector<DrawList::Command>& commands = list.commands();
  verdicts.assign(commands.size(), Verdict{});
  pieces_.clear();
  // Each command's clip, narrowed to the area.
  clips_.resize(commands.size());
  SDL_Rect clip = area;
  for (size_t i = 0; i < commands.size(); ++i) {
    const DrawList::Command& c = commands[i];
    if (c.kind == DrawList::Kind::Clip && !SDL_IntersectRect(&c.clip, &area, &clip)) clip = {0, 0, 0, 0};
    if (c.kind == DrawList::Kind::NoClip) clip = area;
    clips_[i] = clip;
  }
  // From the last command to the first: what a command can touch, less the covers of the later ones.
  covers_.clear();
  for (size_t i = commands.size(); i-- > 0;) {
    const DrawList::Command& c = commands[i];
    if (c.kind == DrawList::Kind::Clip || c.kind == DrawList::Kind::NoClip) continue;
    // A clear ignores the clip and fills the whole area.
    SDL_Rect touched = area;
    if (c.kind != DrawList::Kind::Clear && !SDL_IntersectRect(&c.box, &clips_[i], &touched)) {
      verdicts[i].what = Verdict::Hidden;
      continue;
    }
    if (std::any_of(covers_.begin(), covers_.end(), [&](const SDL_Rect& r) { return Inside(touched, r); })) {
      verdicts[i].what = Verdict::Hidden;
      continue;
    }
    // Large shapes (a clear, a background, a wall) are often hidden by several covers together, or all
    // but a few strips of them; a piece costs a draw of the command, so only a few and only for a saving.
    constexpr int64_t kLarge = 32 * 32;
    constexpr size_t kMostDraws = 8;
    if (Area(touched) >= kLarge) {
      const bool found = Uncovered(touched, covers_, left_);
      if (found && left_.empty()) {
        verdicts[i].what = Verdict::Hidden;
        continue;
      }
      if (!found || left_.size() > kMostDraws) FewPieces(touched, covers_, kMostDraws, left_);
      int64_t left = 0;
      for (const SDL_Rect& r : left_) left += Area(r);
      if (left_.size() <= kMostDraws && left * 4 <= Area(touched) * 3) {
        verdicts[i] = {Verdict::InPieces, uint32_t(pieces_.size()), uint32_t(left_.size())};
        pieces_.insert(pieces_.end(), left_.begin(), left_.end());
      }
    }
    if (c.kind == DrawList::Kind::Clear) {
      AddCover(area);
      continue;
    }
    SDL_Rect covered[2];
    const int n = Covered(list, c, covered);
    for (int k = 0; k < n; ++k) {
      SDL_Rect within;
      if (SDL_IntersectRect(&covered[k], &clips_[i], &within)) AddCover(within);
    }
  }
}
