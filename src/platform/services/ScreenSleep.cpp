/*
 * Keeps a process-wide wish in g_neverSleep and passes it on to SDL's screen saver switch whenever
 * video is running.
 */
#include "platform/services/ScreenSleep.h"
#include "platform/core/ProcessState.h"

#include <SDL.h>

namespace {
bool g_neverSleep = false;
}

void ScreenSleep::SetNeverSleep(bool neverSleep) {
  g_neverSleep = neverSleep;
  Apply();
}

bool ScreenSleep::neverSleep() {
  return g_neverSleep;
}

bool ScreenSleep::screenSaverSuspended() {
  return SDL_WasInit(SDL_INIT_VIDEO) != 0 && SDL_IsScreenSaverEnabled() == SDL_FALSE;
}

void ScreenSleep::Apply() {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
  if (g_neverSleep) {
    SDL_DisableScreenSaver();
  } else {
    // Needed even if nothing was disabled here, because SDL holds the screen saver off by default.
    SDL_EnableScreenSaver();
  }
}

namespace {
[[maybe_unused]] const bool kRegistered = ProcessState::Register(
    "ScreenSleep never-sleep", ProcessState::Lifetime::Process, [] { g_neverSleep = false; },
    [] { return !g_neverSleep; });
}  // namespace
