#pragma once

#include <SDL_rect.h>
#include <SDL_render.h>

#include <cstddef>
#include <cstdint>
#include <vector>

// One frame's drawing as Graphics was asked for it, kept until it is carried out, with a hash of
// everything it holds (commands, colours, rectangles, vertices, indices, texture identities). Two lists
// with the same hash that each begin by clearing the whole target draw the same picture, as long as no
// texture's pixels changed in between (Graphics counts the textures it makes for that). The hash is
// built as commands arrive, so a frame costs one pass over its vertices.
class DrawList {
 public:
  enum class Kind : uint8_t { Clear, FillOpaque, FillBlended, Triangles, Clip, NoClip };
  struct Command {
    Kind kind = Kind::Clear;
    SDL_Color color{0, 0, 0, 0};     // Clear, fills
    SDL_FRect rect{0, 0, 0, 0};      // fills
    SDL_Rect clip{0, 0, 0, 0};       // Clip
    SDL_Texture* texture = nullptr;  // Triangles (null: filled with the vertex colour)
    int firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
    uint64_t hash = 0;         // of this command alone (its data, vertices and indices)
    SDL_Rect box{0, 0, 0, 0};  // the pixels a fill or triangles can touch (a pixel of margin)
  };

  void Clear(SDL_Color color);
  void Fill(SDL_FRect rect, SDL_Color color, bool opaque);
  void Triangles(SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount, const int* indices,
                 int indexCount);
  void Clip(SDL_Rect clip);
  void NoClip();
  // Forgets every command; the next list starts its hash afresh.
  void Reset();

  bool empty() const { return commands_.empty(); }
  // Whether the first command that touches pixels clears the whole target (SDL's clear ignores the clip),
  // so that the picture does not depend on what was there before.
  bool wholeFrame() const { return wholeFrame_; }
  uint64_t hash() const { return hash_; }
  const std::vector<Command>& commands() const { return commands_; }
  const SDL_Vertex* vertices(const Command& c) const { return vertices_.data() + c.firstVertex; }
  const int* indices(const Command& c) const { return indices_.data() + c.firstIndex; }

 private:
  void Add(Command& command);
  static uint64_t Mix(uint64_t hash, const void* data, size_t bytes);

  static constexpr uint64_t kSeed = 0x9e3779b97f4a7c15ull;
  std::vector<Command> commands_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  uint64_t hash_ = kSeed;
  uint64_t commandHash_ = kSeed;  // of the command being added
  bool drawn_ = false;            // a command touching pixels has been added
  bool wholeFrame_ = false;
};
