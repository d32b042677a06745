#pragma once

#include <SDL_rect.h>

#include <cstdint>
#include <vector>

#include "platform/render/DrawList.h"

// Finds the commands of a draw list whose pixels a later opaque shape overwrites: an opaque fill, an
// opaque untextured axis-aligned quad (a rectangle sprite, a camera's background) or the opaque middle of
// a nine-slice panel. Such a command cannot change the picture, whatever it draws and however it blends,
// so leaving it out gives the same pixels for less drawing. Nothing has to be marked: what is opaque is
// read from the commands themselves. A shape counts as covering only the pixels it certainly covers
// (see CertainlyCovered, within its clip), and a command as hidden only when its box (which has a pixel
// of margin) within its own clip lies inside such rectangles.
//
// A large command that is only partly hidden is drawn in the few rectangles of it that are left (its
// clip narrowed to each in turn), which gives its pixels there exactly as a whole draw does.
class OcclusionCuller {
 public:
  struct Verdict {
    enum : uint8_t { Draw, Hidden, InPieces } what = Draw;
    uint32_t first = 0, count = 0;  // InPieces: pieces()[first .. first + count)
  };
  // One verdict a command of `list`. `area` is where the list is drawn (the output, or the part of it a
  // partial frame redraws).
  void Find(const DrawList& list, const SDL_Rect& area, std::vector<Verdict>& verdicts);
  // The rectangles the commands drawn in pieces are drawn in (each within the command's clip and area).
  const std::vector<SDL_Rect>& pieces() const { return pieces_; }

 private:
  // The rectangles a command certainly covers (none for most commands; two for a nine-slice middle).
  int Covered(const DrawList& list, const DrawList::Command& c, SDL_Rect out[2]) const;
  void AddCover(const SDL_Rect& r);

  static constexpr size_t kCovers = 32;  // the largest covers found so far are kept
  std::vector<SDL_Rect> covers_;
  std::vector<SDL_Rect> clips_;  // each command's clip within the area (w 0: nothing drawn)
  std::vector<SDL_Rect> pieces_;
  std::vector<SDL_Rect> left_;  // scratch: what is left of a command
};
