#pragma once

#include <cstdint>

// A person's limits for the human-like autoplay (--autoplay=human), each drawn from a generator of its
// own, seeded from the run's seed, so that the game's own random draws stay as they are.
//
// The figures are those of an attentive player on a phone, not a champion's:
// - reaction: from an enemy becoming the one to shoot (it comes into sight on the attended side) to the
//   press, normal with mean 250 ms and deviation 80 ms, kept within 120-600 ms: a simple visual reaction
//   with a choice of side;
// - the next press after a shot, once the gun is ready again: normal 180 ms ± 60, within 80-400 ms: the
//   finger is already on the button but waits to see the arm drop;
// - aim: the release comes when the line of fire reaches the head's centre plus an error, normal with
//   deviation 2.5 degrees, kept within ±6 (a few degrees, the width of a thumb's timing at the sweep's
//   25 degrees a second: ±0.1 s);
// - early: one release in six stops early, 4-12 degrees (uniform) below the head, into the body or under
//   it: impatience;
// - short holds: one hold in twelve is let go after 50-200 ms (uniform) whatever the aim: a slip;
// - attention to one side at a time: enemies on the other side are seen only once the watched side is
//   clear, and turning to them costs a new reaction.
class HumanHand {
 public:
  static constexpr float kReactionMean = 0.25f;  // seconds
  static constexpr float kReactionDeviation = 0.08f;
  static constexpr float kReactionMin = 0.12f;
  static constexpr float kReactionMax = 0.6f;
  static constexpr float kRepressMean = 0.18f;  // seconds
  static constexpr float kRepressDeviation = 0.06f;
  static constexpr float kRepressMin = 0.08f;
  static constexpr float kRepressMax = 0.4f;
  static constexpr float kAimDeviation = 2.5f;  // degrees
  static constexpr float kAimLimit = 6;
  static constexpr double kEarlyChance = 1.0 / 6;
  static constexpr float kEarlyMin = 4;  // degrees below the aim
  static constexpr float kEarlyMax = 12;
  static constexpr double kShortHoldChance = 1.0 / 12;
  static constexpr float kShortHoldMin = 0.05f;  // seconds
  static constexpr float kShortHoldMax = 0.2f;

  explicit HumanHand(uint64_t seed);

  float ReactionSeconds();
  float RepressSeconds();
  // Degrees to add to the head's angle for one hold: the aim error, less the early stop when it happens.
  float AimOffsetDegrees();
  // Seconds after which this hold is let go whatever the aim, or a negative number for a full hold.
  float ShortHoldSeconds();

 private:
  double Uniform();  // [0, 1)
  double Normal();   // standard normal
  float Clamped(double mean, double deviation, double low, double high);

  uint64_t state_;
};
