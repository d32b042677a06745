/*
 * Sends each accepted pulse to the browser's vibrate call in web builds and to the opened gamepads
 * in all builds, with one on/off switch and one counter shared by the whole process.
 */
#include "platform/services/Haptics.h"

#include <SDL.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "platform/core/ProcessState.h"

namespace {
bool g_enabled = true;
int g_pulses = 0;

// The constant exists for its initialiser, which registers the reset and a check that both values
// are back at their defaults.
[[maybe_unused]] const bool kRegistered = ProcessState::Register(
    "Haptics switch and pulse count", ProcessState::Lifetime::Run,
    [] {
      g_enabled = true;
      g_pulses = 0;
    },
    [] { return g_enabled && g_pulses == 0; });

void RumbleGamepads(int milliseconds) {
  if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) return;
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (!SDL_IsGameController(i)) continue;
    // Only the pads the game opened: FromInstanceID finds no other.
    if (SDL_GameController* pad = SDL_GameControllerFromInstanceID(SDL_JoystickGetDeviceInstanceID(i)))
      SDL_GameControllerRumble(pad, 0x7fff, 0xc000, static_cast<Uint32>(milliseconds));
  }
}
}  // namespace

void Haptics::SetEnabled(bool on) {
  g_enabled = on;
}

bool Haptics::enabled() {
  return g_enabled;
}

void Haptics::Pulse(int milliseconds) {
  if (!g_enabled || milliseconds <= 0) return;
  // Counted before any device is tried, so the count rises even when nothing can vibrate.
  ++g_pulses;
#ifdef __EMSCRIPTEN__
  EM_ASM(
      {
        if (typeof navigator == 'object' && navigator.vibrate) navigator.vibrate($0);
      },
      milliseconds);
#endif
  RumbleGamepads(milliseconds);
}

int Haptics::pulses() {
  return g_pulses;
}
