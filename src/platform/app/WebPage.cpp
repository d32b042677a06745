/*
 * Connects the run to the web page around it: the browser calls the frames, and the page is told
 * of store commits and tells of being hidden. Outside a browser build RunFrames loops by itself,
 * and both ways end the process with finish's exit code.
 */
#include "platform/app/WebPage.h"

#include <cstdlib>
#include <utility>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace {
std::function<void()>& HiddenHook() {
  static std::function<void()> hook;
  return hook;
}

#ifdef __EMSCRIPTEN__
// Kept in a static because the browser loop takes a plain function without arguments, so
// OneBrowserFrame has to find both callbacks by itself.
struct BrowserFrames {
  std::function<bool()> frame;
  std::function<int()> finish;
};

BrowserFrames& Frames() {
  static BrowserFrames frames;
  return frames;
}

void OneBrowserFrame() {
  if (Frames().frame()) return;
  emscripten_cancel_main_loop();
  const int code = Frames().finish();
  emscripten_force_exit(code);
}
#endif
}  // namespace

#ifdef __EMSCRIPTEN__
// Called by web/page.js when the page is hidden.
extern "C" EMSCRIPTEN_KEEPALIVE void floorshot_page_hidden() {
  WebPage::NotifyHidden();
}
#endif

bool WebPage::DrivesFrames(bool headless) {
#ifdef __EMSCRIPTEN__
  // Node has no window object, so a run there answers false.
  return !headless && EM_ASM_INT({ return typeof window == 'object' ? 1 : 0; }) != 0;
#else
  (void)headless;
  return false;
#endif
}

void WebPage::RunFrames(std::function<bool()> frame, std::function<int()> finish) {
#ifdef __EMSCRIPTEN__
  Frames() = {std::move(frame), std::move(finish)};
  // 0 frames per second: the browser's own rate (requestAnimationFrame); 1: this call does not return.
  emscripten_set_main_loop(OneBrowserFrame, 0, 1);
#else
  while (frame()) {
  }
#endif
  std::exit(finish());
}

void WebPage::StoreCommitted() {
#ifdef __EMSCRIPTEN__
  EM_ASM({
    if (Module.floorshotStoreCommitted) Module.floorshotStoreCommitted();
  });
#endif
}

void WebPage::SetOnHidden(std::function<void()> hook) {
  HiddenHook() = std::move(hook);
}

void WebPage::NotifyHidden() {
  // An unset hook is skipped, since calling an empty std::function throws.
  if (HiddenHook()) HiddenHook()();
}
