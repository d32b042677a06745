#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Sprite.h"

// The process-wide set of named sprites. It owns every sprite it holds; sprites live until the process
// ends, so a Sprite* handed out by Get stays valid (renderers keep raw pointers to them).
// Built-in names, made on first use:
//   "square"  a filled rectangle            "rounded"  a rounded rectangle (nine-slice corners)
//   "circle"  a disc                        "ring"     a ring of one eighth of its diameter
//   "triangle" pointing up                  "diamond"  a square on its corner
//   "arrow"   pointing right                "star"     five points
class SpriteLibrary {
 public:
  // The sprite of that name; null (with one log line per name) when there is none.
  static Sprite* Get(std::string_view name);
  // Adds a sprite, or replaces the one of that name in place (pointers to it stay valid and draw the
  // new shape); returns the stored one.
  static Sprite* Add(Sprite sprite);
  static bool Has(std::string_view name);
  static std::vector<std::string> Names();
};
