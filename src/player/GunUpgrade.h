#pragma once

#include <cstdint>

// What one upgrade step of a player gun brings.
enum class GunUpgrade : int32_t {
  INCREASE_RELOAD_10_PERCENT = 0,  // reload time x 0.9
  EXTRA_ONE_DAMAGE = 1,            // +1 damage per bullet
  EXTRA_ONE_BULLET = 2,            // +1 bullet per shot
};
