/*
 * Asks the X server directly about an SDL window's size and about a running window manager. Both
 * queries first get the X handles behind the window, and fall back to SDL's size or to a plain yes
 * when there are none or X11 support is not compiled in.
 */
#include "platform/render/WindowGeometry.h"

#include <SDL.h>

#if defined(FLOORSHOT_HAVE_X11)
#include <SDL_syswm.h>
#endif

namespace {
#if defined(FLOORSHOT_HAVE_X11)
// The X connection and window behind an SDL window; false for windows of other drivers.
bool X11Of(SDL_Window* window, Display*& display, Window& xwindow) {
  SDL_SysWMinfo info;
  // SDL reads the version in this struct to know its layout, so it must be filled in before the
  // query.
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  display = info.info.x11.display;
  xwindow = info.info.x11.window;
  return display != nullptr;
}
#endif
}  // namespace

WindowGeometry::Size WindowGeometry::RealSize(SDL_Window* window) {
  Size size;
  // SDL's answer is the starting value, replaced only by a positive size from the X server. A null
  // window gives 0 by 0.
  if (window) SDL_GetWindowSize(window, &size.w, &size.h);
#if defined(FLOORSHOT_HAVE_X11)
  Display* display = nullptr;
  Window xwindow = 0;
  XWindowAttributes attributes;
  if (X11Of(window, display, xwindow) && XGetWindowAttributes(display, xwindow, &attributes) &&
      attributes.width > 0 && attributes.height > 0)
    size = {attributes.width, attributes.height};
#endif
  return size;
}

bool WindowGeometry::CanGoFullscreen(SDL_Window* window) {
#if defined(FLOORSHOT_HAVE_X11)
  Display* display = nullptr;
  Window xwindow = 0;
  if (!X11Of(window, display, xwindow)) return true;
  // An EWMH window manager announces itself on the root window; SDL's fullscreen is a request to it.
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == None) return false;
  Atom type = None;
  int format = 0;
  unsigned long count = 0, left = 0;
  unsigned char* data = nullptr;
  const int status = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW,
                                        &type, &format, &count, &left, &data);
  // A missing property still returns Success, but with type None, so the type and the count of one
  // item must be checked as well.
  const bool found = status == Success && type == XA_WINDOW && count == 1;
  if (data) XFree(data);
  return found;
#else
  (void)window;
  return true;
#endif
}
