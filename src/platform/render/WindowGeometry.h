#pragma once

struct SDL_Window;

// What the windowing system itself says about a window, where SDL's own record can be wrong: SDL takes a
// fullscreen request as done at once, so with no window manager to carry it out (a bare X server) it
// believes the window is the size of the display while it has kept its old size.
class WindowGeometry {
 public:
  struct Size {
    int w = 0;
    int h = 0;
  };
  // The window's size in SDL's window units as the windowing system has it; SDL's own size where the
  // system cannot be asked.
  static Size RealSize(SDL_Window* window);
  // Whether a window manager runs that can carry out a fullscreen request (always true where this cannot
  // be told, so SDL's own fullscreen is used).
  static bool CanGoFullscreen(SDL_Window* window);
};
