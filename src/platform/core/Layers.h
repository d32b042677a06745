#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Named physics layers (0..31). Layer 0 is "Default"; names are registered on first use.
class Layers {
 public:
  // The layer of that name, registering it if new; -1 (mask 0) for an empty name or a full table.
  static int NameToLayer(std::string_view name);
  static std::string LayerToName(int layer);
  static uint32_t Mask(int layer) { return layer >= 0 && layer < 32 ? (1u << layer) : 0u; }
  static uint32_t GetMask(std::string_view name) { return Mask(NameToLayer(name)); }
  static constexpr uint32_t All = 0xffffffffu;
};
