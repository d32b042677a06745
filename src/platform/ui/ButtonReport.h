#pragma once

#include <string>

class UISystem;

// What a finger can press right now, for the browser check and support: every button whose centre
// is hit by a press there (active, interactable, not covered, not scrolled out of its page view), as
// a JSON array of {"name", "left", "top", "right", "bottom", "pressed"} with the rectangle in window
// pixels (origin top left, y down).
class ButtonReport {
 public:
  static std::string Json(const UISystem& ui);
};
