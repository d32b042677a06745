/*
 * Checks generated sounds by measuring their samples, since a test cannot listen. Two helpers give
 * loudness and a rough brightness over a stretch of time, and the tests compare these between
 * stretches or with fixed bounds. They go from single effects through tones, noise and layered
 * mixes to music built from sections. The limits are loose on purpose where only audibility or
 * contrast matters, and exact where a length follows from its parameters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/audio/Synth.h"

namespace {
// Root mean square of the frames from `from` to `to` seconds of a mono clip.
float RmsBetween(const AudioClip& clip, float from, float to) {
  const auto& s = clip.samples();
  size_t a = static_cast<size_t>(from * AudioClip::kSampleRate);
  // Cuts the end off at the clip's length, so a caller may ask for more than there is.
  size_t b = std::min(s.size(), static_cast<size_t>(to * AudioClip::kSampleRate));
  double sum = 0;
  for (size_t i = a; i < b; ++i) sum += static_cast<double>(s[i]) * s[i];
  // An empty stretch gives 0 instead of a division by zero.
  return b > a ? static_cast<float>(std::sqrt(sum / static_cast<double>(b - a))) : 0.0f;
}

// Root mean square of the sample-to-sample change over the root mean square of the samples: a crude measure
// of how much high-frequency content (square leads, snares, hats) a stretch of the track has.
float Brightness(const AudioClip& clip, float from, float to) {
  const auto& s = clip.samples();
  // Starts one sample late because the loop reads s[i - 1]; with from at 0 the index would
  // otherwise wrap round below zero.
  size_t a = static_cast<size_t>(from * AudioClip::kSampleRate) + 1;
  size_t b = std::min(s.size(), static_cast<size_t>(to * AudioClip::kSampleRate));
  double energy = 0, change = 0;
  for (size_t i = a; i < b; ++i) {
    energy += static_cast<double>(s[i]) * s[i];
    double d = s[i] - s[i - 1];
    change += d * d;
  }
  // Dividing by the energy takes loudness out: doubling the samples doubles both roots and leaves
  // the ratio as it was. Silence gives 0.
  return energy > 0 ? static_cast<float>(std::sqrt(change / energy)) : 0.0f;
}
}  // namespace

TEST(Synth, EffectPresetsAreShortAudibleAndDeterministic) {
  using Maker = std::function<std::shared_ptr<AudioClip>(std::string, int)>;
  // A preset with the range its length must fall into. The maker's int picks a variant of the
  // sound.
  struct Case {
    const char* name;
    Maker make;
    float minSeconds, maxSeconds;
  };
  const Case cases[] = {
      {"shot", Synth::Shot, 0.08f, 0.3f},          {"hit", Synth::Hit, 0.1f, 0.3f},
      {"coin", Synth::Coin, 0.15f, 0.4f},          {"footstep", Synth::Footstep, 0.03f, 0.15f},
      {"explosion", Synth::Explosion, 0.5f, 1.2f}, {"click", Synth::Click, 0.02f, 0.08f},
  };
  for (const Case& c : cases) {
    auto clip = c.make(c.name, 0);
    EXPECT_EQ(clip->name(), c.name);
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_GE(clip->length(), c.minSeconds) << c.name;
    EXPECT_LE(clip->length(), c.maxSeconds) << c.name;
    EXPECT_GT(clip->Peak(), 0.2f) << c.name;
    EXPECT_LE(clip->Peak(), 1.0f) << c.name;
    EXPECT_GT(clip->Rms(), 0.01f) << c.name;
    // The same variant must give identical samples on a second call, so any noise in a preset has
    // to come from a fixed seed.
    EXPECT_EQ(c.make(c.name, 0)->samples(), clip->samples()) << c.name << " is not repeatable";
    EXPECT_NE(c.make(c.name, 2)->samples(), clip->samples()) << c.name << " variants sound alike";
  }
}

TEST(Synth, ToneAndNoiseLastTheirDurationPlusRelease) {
  Synth::Tone tone;
  tone.duration = 0.3f;
  tone.envelope.release = 0.1f;
  auto t = Synth::MakeTone("t", tone);
  // The release is added to the duration: 0.3 + 0.1 = 0.4 s, or 17640 frames. The 0.5f rounds to
  // the nearest frame.
  EXPECT_EQ(t->frames(), static_cast<size_t>(0.4f * AudioClip::kSampleRate + 0.5f));
  EXPECT_NEAR(t->Peak(), tone.volume, 0.02f);
  EXPECT_LT(std::fabs(t->samples().back()), 0.01f) << "the release ends in silence";

  Synth::Noise noise;
  noise.duration = 0.25f;
  auto n = Synth::MakeNoise("n", noise);
  EXPECT_NEAR(n->length(), 0.25f, 1e-4f);
  EXPECT_NEAR(n->Peak(), noise.volume, 1e-4f);
}

TEST(Synth, MixPlacesLayersAtTheirOffsetsWithoutClipping) {
  Synth::Tone loud;
  loud.volume = 1;
  loud.duration = 0.1f;
  auto a = Synth::MakeTone("a", loud);
  // Each layer is a clip, its offset in seconds and its gain. Two full-volume copies at 0 would
  // add up to a peak near 2, so the mix has to be brought down to stay within 0.98.
  auto mixed = Synth::Mix("ab", {{a, 0, 1}, {a, 0, 1}, {a, 0.5f, 1}});
  // The last layer sets the length: it starts at 0.5 s and plays to its end.
  EXPECT_NEAR(mixed->length(), 0.5f + a->length(), 1e-4f);
  EXPECT_LE(mixed->Peak(), 0.98f + 1e-6f);
  EXPECT_LT(RmsBetween(*mixed, 0.2f, 0.45f), 1e-4f) << "silence between the layers";
}

TEST(Synth, MusicHasAMenuPartAGapAndADistinctGamePart) {
  auto music = Synth::MakeMusic();
  EXPECT_EQ(music->name(), "Music");
  EXPECT_GE(music->length(), 45.0f);
  // Starts at 1 s and stops at 20 s to leave out the opening and the fade, which is measured on
  // its own further down.
  const float menu = RmsBetween(*music, 1.0f, 20.0f);
  const float gap = RmsBetween(*music, 21.0f, 21.5f);
  const float game = RmsBetween(*music, Synth::kGamePartStart, music->length() - 1);
  EXPECT_GT(menu, 0.02f);
  EXPECT_GT(game, 0.02f);
  EXPECT_LT(gap, 1e-3f) << "the parts are apart, so a jump to 21.5 s starts cleanly";
  EXPECT_LT(RmsBetween(*music, 20.9f, 21.0f), menu / 4) << "the menu part fades out";
  EXPECT_GT(Brightness(*music, Synth::kGamePartStart, music->length() - 1),
            2 * Brightness(*music, 1.0f, 20.0f))
      << "the game part's square lead and full beat sound unlike the menu's soft arpeggio";
}

TEST(Synth, MusicSectionsFollowOneAnother) {
  Synth::Section a;
  a.seconds = 1.0f;
  // The melody mixes notes with kHold and kRest entries, and one drum hit opens the pattern. The
  // section named silent sets neither.
  a.melody = {0, Synth::kHold, Synth::kRest, 7};
  a.drums = "k...";
  Synth::Section silent;
  silent.seconds = 0.5f;
  auto track = Synth::MakeMusic("t", {a, silent, a});
  // 1 + 0.5 + 1 s, the silent section included.
  EXPECT_NEAR(track->length(), 2.5f, 1e-4f);
  EXPECT_GT(RmsBetween(*track, 0, 1), 0.01f);
  // Measures from 1.1 s, not 1.0, to leave the first section's last sounds a moment to die away.
  EXPECT_LT(RmsBetween(*track, 1.1f, 1.5f), 1e-3f);
  EXPECT_GT(RmsBetween(*track, 1.5f, 2.5f), 0.01f);
}
