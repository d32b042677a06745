#pragma once

#include <cstdint>
#include <random>

#include "platform/core/Vector3.h"

// The one seedable random source behind every draw of the game.
// Float ranges include both ends; integer ranges are inclusive.
class Random {
 public:
  static void InitState(uint64_t seed);
  static float Range(float minInclusive, float maxInclusive);
  static int RangeInclusive(int minInclusive, int maxInclusive);
  static float value();  // 0..1, both ends included
  static Vector3 insideUnitSphere();
  static Vector2 insideUnitCircle();
  static std::mt19937_64& engine();

  // A second stream for what only shows (camera shake, particles of the game's feel): drawing from it
  // never changes the game's draws, so the same seed and input play the same game with any amount of
  // it. Seeded with the game's stream.
  static float VisualRange(float minInclusive, float maxInclusive);
  static Vector3 VisualInsideUnitSphere();
};
