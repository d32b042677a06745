/*
 * Records drawing commands and hashes them as they arrive, drawing nothing itself. Clear, Fill,
 * Triangles and the clip calls each build a Command and pass it to Add, which completes the
 * command's own hash, folds it into the list's hash and stores it. Triangles first mixes its
 * geometry into commandHash_, which Add takes as its starting value and then resets for the next
 * command.
 */
#include "platform/render/DrawList.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {
// One multiply-xorshift round a 64-bit word: fast, and every input bit reaches every output bit.
constexpr uint64_t kMultiplier = 0xff51afd7ed558ccdull;

uint64_t Round(uint64_t hash, uint64_t word) {
  hash = (hash ^ word) * kMultiplier;
  return hash ^ (hash >> 32);
}

uint64_t Bits(float v) {
  uint32_t bits = 0;
  std::memcpy(&bits, &v, sizeof bits);
  return bits;
}

uint64_t Bits(SDL_Color c) {
  return uint64_t(c.r) | uint64_t(c.g) << 8 | uint64_t(c.b) << 16 | uint64_t(c.a) << 24;
}
}  // namespace

uint64_t DrawList::Mix(uint64_t hash, const void* data, size_t bytes) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (; bytes >= 8; p += 8, bytes -= 8) {
    uint64_t word = 0;
    std::memcpy(&word, p, 8);
    hash = Round(hash, word);
  }
  if (bytes > 0) {
    uint64_t word = 0;
    std::memcpy(&word, p, bytes);
    // The tail is padded with zeros, so its length goes into the top byte to tell it from a full
    // word. Three indices are 12 bytes: one whole word, then a tail of 4.
    hash = Round(hash, word ^ (uint64_t(bytes) << 56));
  }
  return hash;
}

void DrawList::Add(Command& command) {
  // Kind takes the low 8 bits and the two counts 28 bits each, so they stay apart below 2^28. The
  // offsets firstVertex and firstIndex are left out: the same shape hashes alike wherever its data
  // sits in the arrays.
  uint64_t h = Round(commandHash_, uint64_t(command.kind) | uint64_t(command.vertexCount) << 8 |
                                       uint64_t(command.indexCount) << 36);
  h = Round(h, Bits(command.color));
  h = Round(h, Bits(command.rect.x) | Bits(command.rect.y) << 32);
  h = Round(h, Bits(command.rect.w) | Bits(command.rect.h) << 32);
  h = Round(h, uint64_t(uint32_t(command.clip.x)) | uint64_t(uint32_t(command.clip.y)) << 32);
  h = Round(h, uint64_t(uint32_t(command.clip.w)) | uint64_t(uint32_t(command.clip.h)) << 32);
  h = Round(h, uint64_t(reinterpret_cast<uintptr_t>(command.texture)));
  command.hash = h;
  commandHash_ = kSeed;
  // Chained rather than summed, so the order of commands counts.
  hash_ = Round(hash_, h);
  if (command.kind != Kind::Clip && command.kind != Kind::NoClip) {
    // Only the first command that touches pixels decides this; clip changes before it do not
    // count.
    if (!drawn_) wholeFrame_ = command.kind == Kind::Clear;
    drawn_ = true;
  }
  commands_.push_back(command);
}

void DrawList::Clear(SDL_Color color) {
  Command c;
  c.kind = Kind::Clear;
  c.color = color;
  Add(c);
}

void DrawList::Fill(SDL_FRect rect, SDL_Color color, bool opaque) {
  Command c;
  c.kind = opaque ? Kind::FillOpaque : Kind::FillBlended;
  c.rect = rect;
  c.color = color;
  // Rounded outwards plus a pixel each side: x 10.5 with width 4 gives 9 up to 16, a box 7 wide.
  const int x0 = int(std::floor(rect.x)) - 1, y0 = int(std::floor(rect.y)) - 1;
  c.box = {x0, y0, int(std::ceil(rect.x + rect.w)) + 1 - x0, int(std::ceil(rect.y + rect.h)) + 1 - y0};
  Add(c);
}

void DrawList::Triangles(SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount,
                         const int* indices, int indexCount) {
  Command c;
  c.kind = Kind::Triangles;
  c.texture = texture;
  // Offsets, not pointers, since the arrays may move as they grow. Indices are stored unchanged
  // and count from the command's own first vertex.
  c.firstVertex = int(vertices_.size());
  c.vertexCount = vertexCount;
  c.firstIndex = int(indices_.size());
  c.indexCount = indexCount;
  vertices_.insert(vertices_.end(), vertices, vertices + vertexCount);
  indices_.insert(indices_.end(), indices, indices + indexCount);
  // SDL_Vertex is five 4-byte fields: no padding bytes reach the hash.
  commandHash_ = Mix(commandHash_, vertices, sizeof(SDL_Vertex) * size_t(vertexCount));
  commandHash_ = Mix(commandHash_, indices, sizeof(int) * size_t(indexCount));
  // Needs at least one vertex, as the first one starts the bounds.
  float x0 = vertices[0].position.x, x1 = x0, y0 = vertices[0].position.y, y1 = y0;
  for (int i = 1; i < vertexCount; ++i) {
    x0 = std::min(x0, vertices[i].position.x);
    x1 = std::max(x1, vertices[i].position.x);
    y0 = std::min(y0, vertices[i].position.y);
    y1 = std::max(y1, vertices[i].position.y);
  }
  // Far outside any screen, a box is kept to a size whose arithmetic cannot overflow.
  constexpr float kFar = 1 << 20;
  x0 = std::clamp(x0, -kFar, kFar), x1 = std::clamp(x1, -kFar, kFar);
  y0 = std::clamp(y0, -kFar, kFar), y1 = std::clamp(y1, -kFar, kFar);
  const int bx = int(std::floor(x0)) - 1, by = int(std::floor(y0)) - 1;
  c.box = {bx, by, int(std::ceil(x1)) + 1 - bx, int(std::ceil(y1)) + 1 - by};
  Add(c);
}

void DrawList::Clip(SDL_Rect clip) {
  Command c;
  c.kind = Kind::Clip;
  c.clip = clip;
  Add(c);
}

void DrawList::NoClip() {
  Command c;
  c.kind = Kind::NoClip;
  Add(c);
}

void DrawList::Reset() {
  commands_.clear();
  vertices_.clear();
  indices_.clear();
  hash_ = kSeed;
  commandHash_ = kSeed;
  drawn_ = false;
  wholeFrame_ = false;
}
