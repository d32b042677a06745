#include "app/HumanHand.h"

#include <algorithm>
#include <cmath>

// The generator is splitmix64: small, fast, and the same stream on every platform (the standard
// library's distributions differ between libstdc++ and libc++, so the draws are made here).
HumanHand::HumanHand(uint64_t seed) : state_(seed ^ 0x48554d414e48414eULL) {}

double HumanHand::Uniform() {
  uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  z ^= z >> 31;
  return double(z >> 11) * 0x1.0p-53;
}

double HumanHand::Normal() {
  // Box-Muller; 1 - u keeps the logarithm's argument above 0.
  const double u = 1.0 - Uniform();
  const double v = Uniform();
  return std::sqrt(-2.0 * std::log(u)) * std::cos(2.0 * M_PI * v);
}

float HumanHand::Clamped(double mean, double deviation, double low, double high) {
  return float(std::clamp(mean + deviation * Normal(), low, high));
}

float HumanHand::ReactionSeconds() {
  return Clamped(kReactionMean, kReactionDeviation, kReactionMin, kReactionMax);
}

float HumanHand::RepressSeconds() {
  return Clamped(kRepressMean, kRepressDeviation, kRepressMin, kRepressMax);
}

float HumanHand::AimOffsetDegrees() {
  float offset = Clamped(0, kAimDeviation, -kAimLimit, kAimLimit);
  if (Uniform() < kEarlyChance) offset -= float(kEarlyMin + (kEarlyMax - kEarlyMin) * Uniform());
  return offset;
}

float HumanHand::ShortHoldSeconds() {
  if (Uniform() >= kShortHoldChance) return -1;
  return float(kShortHoldMin + (kShortHoldMax - kShortHoldMin) * Uniform());
}
