#pragma once

#include <cstdint>
#include <string>

// Writes 32-bit ARGB pixels (SDL_PIXELFORMAT_ARGB8888, as the frame is drawn) as an 8-bit RGB PNG.
// Screenshots are taken often (tests, the README's pictures, players' bug reports), so speed comes before
// size: each row is filtered with "Up" and deflated with zlib's run-length strategy, a few milliseconds
// for a 720 x 1280 frame where the general-purpose default takes tens. Alpha is dropped: a frame is
// opaque.
class PngWriter {
 public:
  // pitch in bytes. False (and `error` says why) when the file cannot be written.
  static bool Write(const std::string& path, const uint32_t* pixels, int width, int height, int pitch,
                    std::string& error);
};
