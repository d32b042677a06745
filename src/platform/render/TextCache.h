#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;
class Graphics;

// Text for one renderer: DejaVu Sans (regular and bold) opened per pixel size, and one white texture per
// (text, pixel size, style), tinted at draw time so a fading label does not make new textures.
// Textures not drawn for kKeepFrames frames are dropped. Without the font files nothing is drawn and one
// log line says why.
class TextCache {
 public:
  struct Entry {
    SDL_Texture* texture = nullptr;  // owned by the cache
    int width = 0;                   // pixels
    int height = 0;
  };
  enum class Align { Left, Center, Right };

  static constexpr const char* kRegularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  static constexpr const char* kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
  static constexpr uint64_t kKeepFrames = 120;

  // owner (optional) keeps the pixels of each text texture for headless drawing.
  explicit TextCache(SDL_Renderer* renderer, Graphics* owner = nullptr);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // The texture of a text (UTF-8, '\n' breaks lines, lines aligned by align); null entry texture when the
  // text is empty or no font could be opened.
  const Entry& Get(std::string_view text, int pixelSize, bool bold, Align align = Align::Left);
  // Whether the fonts can be used.
  bool available();
  void EndFrame();
  size_t size() const { return entries_.size(); }
  // Texts rendered so far (cache misses that rendered), and frames ended so far.
  uint64_t renders() const { return renders_; }
  uint64_t frame() const { return frame_; }

 private:
  TTF_Font* Font(int pixelSize, bool bold);
  void Evict();

  struct Stored {
    Entry entry;
    uint64_t lastUsed = 0;
  };
  SDL_Renderer* renderer_;
  Graphics* owner_;
  bool ttfInit_ = false;
  bool failed_ = false;
  uint64_t frame_ = 0;
  uint64_t renders_ = 0;
  std::unordered_map<std::string, Stored> entries_;
  std::unordered_map<int, TTF_Font*> fonts_;  // key: pixel size * 2 + bold
};
