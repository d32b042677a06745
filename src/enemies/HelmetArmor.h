#pragma once

#include "enemies/BaseArmor.h"

// Marks a helmet; it adds nothing to BaseArmor (the piece's Type says what it is).
class HelmetArmor : public BaseArmor {
 public:
  explicit HelmetArmor(int hitCount = 1);
};
