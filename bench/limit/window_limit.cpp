// The limit a window run of the game is measured against (scripts/bench-window): SDL2 alone, a window of
// the game's size with the game's renderer (accelerated, vsync) paced like the game (FramePacer), each
// frame cleared and presented, and with --quads N also N translucent textured quads whose areas add up
// to --overdraw screens. "first present" on stderr marks the first frame on the screen.
// --clip P draws the quads clipped to a P x P square (what a clip saves the renderer).
//   bench_window_limit [--seconds S] [--quads N] [--overdraw K] [--clip P] [--size WxH]
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/app/FramePacer.h"

namespace {
struct Options {
  double seconds = 5;
  int quads = 0;
  double overdraw = 4;
  int w = 720, h = 1280;
  int clip = 0;  // > 0: the quads are drawn clipped to a square of that many pixels
};

bool Parse(int argc, char** argv, Options& o) {
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string name = argv[i];
    const char* value = argv[i + 1];
    if (name == "--seconds")
      o.seconds = std::atof(value);
    else if (name == "--quads")
      o.quads = std::atoi(value);
    else if (name == "--overdraw")
      o.overdraw = std::atof(value);
    else if (name == "--clip")
      o.clip = std::atoi(value);
    else if (name == "--size" && std::sscanf(value, "%dx%d", &o.w, &o.h) == 2)
      continue;
    else
      return false;
  }
  return argc % 2 == 1 && o.seconds > 0 && o.quads >= 0 && o.w > 0 && o.h > 0;
}

// A soft white disc, as the game's sprites are white shapes tinted at draw time.
SDL_Texture* Disc(SDL_Renderer* renderer) {
  constexpr int kSize = 64;
  std::vector<Uint32> pixels(kSize * kSize);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const int dx = 2 * x - kSize + 1, dy = 2 * y - kSize + 1;
      const bool inside = dx * dx + dy * dy <= kSize * kSize;
      pixels[size_t(y * kSize + x)] = inside ? 0xffffffffu : 0x00ffffffu;
    }
  SDL_Texture* t =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kSize, kSize);
  if (!t) return nullptr;
  SDL_UpdateTexture(t, nullptr, pixels.data(), kSize * 4);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  return t;
}
}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!Parse(argc, argv, o)) {
    std::fprintf(
        stderr,
        "usage: bench_window_limit [--seconds S] [--quads N] [--overdraw K] [--clip P] [--size WxH]\n");
    return 2;
  }
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "bench_window_limit: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("limit", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.w, o.h,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_Renderer* renderer =
      window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC) : nullptr;
  if (!renderer) {
    std::fprintf(stderr, "bench_window_limit: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Texture* disc = o.quads > 0 ? Disc(renderer) : nullptr;
  // Squares whose areas add up to the overdraw, spread over the window by a fixed walk.
  const float side = o.quads > 0 ? float(SDL_sqrt(o.overdraw * o.w * o.h / o.quads)) : 0;
  FramePacer pacer(FramePacer::kDefaultRefreshHz);
  const Uint64 start = SDL_GetTicks64();
  bool first = true;
  for (int frame = 0; SDL_GetTicks64() - start < Uint64(o.seconds * 1000); ++frame) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
    }
    SDL_SetRenderDrawColor(renderer, 27, 34, 51, 255);
    SDL_RenderClear(renderer);
    const SDL_Rect clip{0, 0, o.clip, o.clip};
    if (o.clip > 0) SDL_RenderSetClipRect(renderer, &clip);
    for (int i = 0; i < o.quads; ++i) {
      const float x = float((i * 97 + frame) % o.w) - side / 2, y = float((i * 389) % o.h) - side / 2;
      const SDL_FRect r{x, y, side, side};
      SDL_SetTextureColorMod(disc, Uint8(80 + i % 170), 120, Uint8(200 - i % 150));
      SDL_SetTextureAlphaMod(disc, 200);
      SDL_RenderCopyF(renderer, disc, nullptr, &r);
    }
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_RenderPresent(renderer);
    if (first) {
      std::fprintf(stderr, "first present\n");
      std::fflush(stderr);
      first = false;
    }
    pacer.WaitForNextFrame(true);
  }
  if (disc) SDL_DestroyTexture(disc);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
