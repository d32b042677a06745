#include "platform/core/Random.h"
#include "platform/core/ProcessState.h"

#include <limits>
#include <utility>

namespace {
std::mt19937_64& Engine() {
  static std::mt19937_64 engine(1);
  return engine;
}
std::mt19937_64& VisualEngine() {
  static std::mt19937_64 engine(2);
  return engine;
}
}  // namespace

std::mt19937_64& Random::engine() {
  return Engine();
}

void Random::InitState(uint64_t seed) {
  Engine().seed(seed);
  VisualEngine().seed(seed ^ 0x9e3779b97f4a7c15ull);
}

float Random::VisualRange(float minInclusive, float maxInclusive) {
  constexpr uint64_t steps = 1u << 24;
  const uint64_t n = VisualEngine()() % (steps + 1);
  return minInclusive + (maxInclusive - minInclusive) *
                            static_cast<float>(static_cast<double>(n) / static_cast<double>(steps));
}

Vector3 Random::VisualInsideUnitSphere() {
  for (;;) {
    Vector3 p{VisualRange(-1, 1), VisualRange(-1, 1), VisualRange(-1, 1)};
    if (p.sqrMagnitude() <= 1) return p;
  }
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
  // Mapped here rather than by std::uniform_int_distribution, whose algorithm each standard library
  // chooses: the desktop and the browser builds must draw the same numbers from the same seed.
  // Draws from the incomplete last block of `span` values are redrawn, so every value is equally likely.
  const uint64_t span = uint64_t(int64_t(maxInclusive) - int64_t(minInclusive)) + 1;
  constexpr uint64_t kMax = std::numeric_limits<uint64_t>::max();
  const uint64_t limit = kMax - (kMax % span + 1) % span;
  uint64_t draw = Engine()();
  while (draw > limit) draw = Engine()();
  return int(int64_t(minInclusive) + int64_t(draw % span));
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

namespace {
// Every draw moves it, so it is reset (to the default seed) but not checked.
[[maybe_unused]] const bool kRegistered =
    ProcessState::Register("Random", ProcessState::Lifetime::Process, [] { Random::InitState(1); });
}  // namespace
