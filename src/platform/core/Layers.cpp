/*
 * Translates between layer names and indices through one process-wide table of 32 strings, where
 * an empty string marks a free slot.
 */
#include "platform/core/Layers.h"

#include <array>

#include "platform/core/Log.h"
#include "platform/core/ProcessState.h"

namespace {
std::array<std::string, 32>& Names() {
  static std::array<std::string, 32> names = {"Default"};
  return names;
}
}  // namespace

int Layers::NameToLayer(std::string_view name) {
  if (name.empty()) return -1;
  auto& names = Names();
  for (int i = 0; i < 32; ++i)
    if (names[static_cast<size_t>(i)] == name) return i;
  // Runs only after the whole table held no match, so no name gets two slots; from a fresh table
  // the first new name gets 1, the next 2.
  for (int i = 1; i < 32; ++i) {
    if (names[static_cast<size_t>(i)].empty()) {
      names[static_cast<size_t>(i)] = std::string(name);
      return i;
    }
  }
  Log::Warning("layer " + std::string(name) + " not registered: all 32 layers are named");
  return -1;
}

std::string Layers::LayerToName(int layer) {
  // An out-of-range index reads the same as an unnamed layer: empty.
  if (layer < 0 || layer >= 32) return {};
  return Names()[static_cast<size_t>(layer)];
}

namespace {
// Names are registered on first use, so the table grows by design: reset, not checked.
[[maybe_unused]] const bool kRegistered =
    ProcessState::Register("Layers names", ProcessState::Lifetime::Process, [] { Names() = {"Default"}; });
}  // namespace
