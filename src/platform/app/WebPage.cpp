#include "platform/app/WebPage.h"
#include "platform/core/ProcessState.h"

#include <cstdlib>
#include <utility>

#ifdef __EMSCRIPTEN__
#include <SDL.h>
#include <emscripten.h>
#include <sqlite3.h>

#include <cstdio>

#include "platform/render/Graphics.h"
#include "platform/render/RenderSystem.h"
#endif

namespace {
std::function<void()>& HiddenHook() {
  static std::function<void()> hook;
  return hook;
}

std::function<void()>& ShownHook() {
  static std::function<void()> hook;
  return hook;
}

SafeArea& PageInsets() {
  static SafeArea insets;
  return insets;
}

std::function<std::string()>& ButtonReportHook() {
  static std::function<std::string()> hook;
  return hook;
}

std::function<std::string()>& TextReportHook() {
  static std::function<std::string()> hook;
  return hook;
}

#ifdef __EMSCRIPTEN__
struct BrowserFrames {
  std::function<bool()> frame;
  std::function<int()> finish;
  // What the page's floorshotFrames() reads (scripts/bench-browser): the browser's frames the game ran
  // and the milliseconds spent in them. Measured only, never read by the game.
  int64_t run = 0;
  double ms = 0;
};

BrowserFrames& Frames() {
  static BrowserFrames frames;
  return frames;
}

void OneBrowserFrame() {
  const double start = emscripten_get_now();
  const bool more = Frames().frame();
  ++Frames().run;
  Frames().ms += emscripten_get_now() - start;
  if (more) return;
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

// Called by web/page.js when the page is shown again.
extern "C" EMSCRIPTEN_KEEPALIVE void floorshot_page_shown() {
  WebPage::NotifyShown();
}

// Read by the page's floorshotButtons(): valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* floorshot_page_buttons() {
  static std::string report;
  report = WebPage::ReportButtons();
  return report.c_str();
}

// Read by the page's floorshotTexts(): valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* floorshot_page_texts() {
  static std::string report;
  report = WebPage::ReportTexts();
  return report.c_str();
}

// Read by the page's floorshotFrames(): the browser's frames run, the milliseconds in them, and the frames
// drawn (whole or in part) and not drawn again (Graphics::FrameCounts). Valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* floorshot_page_frames() {
  Graphics::FrameCounts counts;
  if (Graphics* graphics = RenderSystem::graphics()) counts = graphics->frameCounts();
  static char report[192];
  std::snprintf(report, sizeof report,
                "{\"run\":%lld,\"ms\":%.3f,\"drawn\":%lld,\"partial\":%lld,\"skipped\":%lld}",
                static_cast<long long>(Frames().run), Frames().ms, static_cast<long long>(counts.drawn),
                static_cast<long long>(counts.partial), static_cast<long long>(counts.skipped));
  return report;
}

// Called by the page with env(safe-area-inset-*) in canvas units, at start and on each resize.
extern "C" EMSCRIPTEN_KEEPALIVE void floorshot_page_safe_area(float top, float right, float bottom,
                                                              float left) {
  WebPage::SetPageSafeArea({top, right, bottom, left});
}

// Called by the page when the phone is turned sideways: the run pauses as when the window loses focus,
// through the window's own event, so the game takes it like any other input.
extern "C" EMSCRIPTEN_KEEPALIVE void floorshot_page_pause() {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  SDL_PushEvent(&event);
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

void WebPage::StoreCommitted(sqlite3* connection) {
#ifdef __EMSCRIPTEN__
  if (connection != nullptr)
    sqlite3_wal_checkpoint_v2(connection, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  EM_ASM({
    if (Module.floorshotStoreCommitted) Module.floorshotStoreCommitted();
  });
#else
  (void)connection;
#endif
}

void WebPage::RecordBlockWritten() {
#ifdef __EMSCRIPTEN__
  EM_ASM({
    if (Module.floorshotRecordWritten) Module.floorshotRecordWritten();
  });
#endif
}

void WebPage::SessionEnded() {
#ifdef __EMSCRIPTEN__
  EM_ASM({
    if (Module.floorshotSessionEnded) Module.floorshotSessionEnded();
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

void WebPage::SetOnShown(std::function<void()> hook) {
  ShownHook() = std::move(hook);
}

void WebPage::NotifyShown() {
  if (ShownHook()) ShownHook()();
}

void WebPage::SetButtonReport(std::function<std::string()> report) {
  ButtonReportHook() = std::move(report);
}

std::string WebPage::ReportButtons() {
  return ButtonReportHook() ? ButtonReportHook()() : "[]";
}

void WebPage::SetTextReport(std::function<std::string()> report) {
  TextReportHook() = std::move(report);
}

std::string WebPage::ReportTexts() {
  return TextReportHook() ? TextReportHook()() : "[]";
}

SafeArea WebPage::PageSafeArea() {
  return PageInsets();
}

void WebPage::SetPageSafeArea(const SafeArea& safe) {
  PageInsets() = safe;
}

namespace {
[[maybe_unused]] const bool kRegistered = ProcessState::Register(
    "WebPage hooks", ProcessState::Lifetime::Process,
    [] {
      HiddenHook() = {};
      ShownHook() = {};
      ButtonReportHook() = {};
      TextReportHook() = {};
      PageInsets() = {};
    },
    [] {
      return !HiddenHook() && !ShownHook() && !ButtonReportHook() && !TextReportHook() &&
             PageInsets() == SafeArea{};
    });
}  // namespace
