#pragma once

#include "platform/core/Component.h"

// What CanvasLayout did to one UI object, so that a new layout moves it by the difference only (what
// the game animates on the object stays its own). Added by CanvasLayout; nothing else sets it.
class UIEdgeAnchor : public Component {
 public:
  enum class eBand { MIDDLE, TOP, BOTTOM, SCREEN };
  eBand band = eBand::MIDDLE;  // decided once, from the authored position and size
  float shiftY = 0;            // canvas units added to the local y so far
  float stretchY = 0;          // canvas units added to the height so far (screens)
  float scale = 1;             // factor the scale was multiplied by so far (middle band fitted)
};
