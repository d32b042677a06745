#include "platform/render/DrawList.h"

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

void DrawList::MixValue(uint64_t value) {
  hash_ = Round(hash_, value);
}

void DrawList::Mix(const void* data, size_t bytes) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (; bytes >= 8; p += 8, bytes -= 8) {
    uint64_t word = 0;
    std::memcpy(&word, p, 8);
    hash_ = Round(hash_, word);
  }
  if (bytes > 0) {
    uint64_t word = 0;
    std::memcpy(&word, p, bytes);
    hash_ = Round(hash_, word ^ (uint64_t(bytes) << 56));
  }
}

void DrawList::Add(const Command& command) {
  MixValue(uint64_t(command.kind) | uint64_t(command.vertexCount) << 8 | uint64_t(command.indexCount) << 36);
  if (command.kind != Kind::Clip && command.kind != Kind::NoClip) {
    if (!drawn_) wholeFrame_ = command.kind == Kind::Clear;
    drawn_ = true;
  }
  commands_.push_back(command);
}

void DrawList::Clear(SDL_Color color) {
  Command c;
  c.kind = Kind::Clear;
  c.color = color;
  MixValue(Bits(color));
  Add(c);
}

void DrawList::Fill(SDL_FRect rect, SDL_Color color, bool opaque) {
  Command c;
  c.kind = opaque ? Kind::FillOpaque : Kind::FillBlended;
  c.rect = rect;
  c.color = color;
  MixValue(Bits(rect.x) | Bits(rect.y) << 32);
  MixValue(Bits(rect.w) | Bits(rect.h) << 32);
  MixValue(Bits(color));
  Add(c);
}

void DrawList::Triangles(SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount,
                         const int* indices, int indexCount) {
  Command c;
  c.kind = Kind::Triangles;
  c.texture = texture;
  c.firstVertex = int(vertices_.size());
  c.vertexCount = vertexCount;
  c.firstIndex = int(indices_.size());
  c.indexCount = indexCount;
  vertices_.insert(vertices_.end(), vertices, vertices + vertexCount);
  indices_.insert(indices_.end(), indices, indices + indexCount);
  MixValue(uint64_t(reinterpret_cast<uintptr_t>(texture)));
  // SDL_Vertex is five 4-byte fields: no padding bytes reach the hash.
  Mix(vertices, sizeof(SDL_Vertex) * size_t(vertexCount));
  Mix(indices, sizeof(int) * size_t(indexCount));
  Add(c);
}

void DrawList::Clip(SDL_Rect clip) {
  Command c;
  c.kind = Kind::Clip;
  c.clip = clip;
  MixValue(uint64_t(uint32_t(clip.x)) | uint64_t(uint32_t(clip.y)) << 32);
  MixValue(uint64_t(uint32_t(clip.w)) | uint64_t(uint32_t(clip.h)) << 32);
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
  drawn_ = false;
  wholeFrame_ = false;
}
