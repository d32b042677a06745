#pragma once

#include <string>
#include <string_view>

// How the interface writes an item's name: in title case, each word (after a space or a hyphen) begun
// with a capital, the other letters as authored ("Assault rifle" -> "Assault Rifle", "Sawed-off" ->
// "Sawed-Off", "SMG" stays). The authored name itself is kept: stored keys are built from it.
class ItemName {
 public:
  static std::string Shown(std::string_view name);
};
