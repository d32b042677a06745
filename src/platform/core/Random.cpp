#include "platform/core/Random.h"

#include <utility>

namespace {
std::mt19937_64& Engine() {
  static std::mt19937_64 engine(1);
  return engine;
}
}  // namespace

std::mt19937_64& Random::engine() {
  return Engine();
}

void Random::InitState(uint64_t seed) {
  Engine().seed(seed);
}

float Random::value() {
  // 2^24 + 1 evenly spaced values from 0 to 1 inclusive.
  constexpr uint64_t steps = 1u << 24;
  uint64_t n = Engine()() % (steps + 1);
  return static_cast<float>(static_cast<double>(n) / static_cast<double>(steps));
}

float Random::Range(float minInclusive, float maxInclusive) {
  return minInclusive + (maxInclusive - minInclusive) * value();
}

int Random::RangeInclusive(int minInclusive, int maxInclusive) {
  if (maxInclusive < minInclusive) std::swap(minInclusive, maxInclusive);
  std::uniform_int_distribution<int> d(minInclusive, maxInclusive);
  return d(Engine());
}

Vector3 Random::insideUnitSphere() {
  for (;;) {
    Vector3 p{Range(-1, 1), Range(-1, 1), Range(-1, 1)};
    if (p.sqrMagnitude() <= 1) return p;
  }
}

Vector2 Random::insideUnitCircle() {
  for (;;) {
    Vector2 p{Range(-1, 1), Range(-1, 1)};
    if (p.sqrMagnitude() <= 1) return p;
  }
}
