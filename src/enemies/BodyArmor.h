#pragma once

#include "enemies/BaseArmor.h"

// Marks a body armour piece; it adds nothing to BaseArmor (the piece's Type says what it is).
class BodyArmor : public BaseArmor {
 public:
  explicit BodyArmor(int hitCount = 1);
};
