#pragma once

#include <functional>
#include <string>
#include <vector>

// The state of the engine and the game that outlives a scene: statics, the managers' single instances,
// the process-wide services' hooks. Each piece registers itself beside its definition with how to put
// it back as a fresh process has it, and (optionally) how to tell that it is so:
//
//   namespace { bool g_neverSleep = false; }
//   [[maybe_unused]] const bool kRegistered = ProcessState::Register(
//       "ScreenSleep never-sleep", ProcessState::Lifetime::Process, [] { g_neverSleep = false; },
//       [] { return !g_neverSleep; });
//
// Reset() puts every registered piece back in one call (the test support runs it before each test);
// Reset(Lifetime::Run) only what a running game sets (the test worlds run it when they go, as the end of
// the game's process would, leaving what the test set up around them, such as a fixed clock). Changed() names
// the pieces whose check says they differ from a fresh process; pieces that change by design on every use
// (the random source, the layer names) register no check. Immutable caches made from constant data (the sound
// bank, the built-in sprites) are not state and stay.
class ProcessState {
 public:
  enum class Lifetime {
    Run,      // set while the game runs: statics of the game, managers' instances, the frame clock
    Process,  // set up around a run: the program's options, devices, hooks, the store in use
  };
  // Returns true so it can initialise a namespace-scope constant.
  static bool Register(std::string name, Lifetime lifetime, std::function<void()> reset,
                       std::function<bool()> isFresh = {});
  static void Reset();
  static void Reset(Lifetime lifetime);
  // The names of the checked pieces that are not as a fresh process has them.
  static std::vector<std::string> Changed();
};
