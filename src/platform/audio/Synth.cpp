/*
 * Computes sounds sample by sample from oscillators, filtered noise and envelopes. Tones and noise
 * are rendered into float buffers; an effect wraps one recipe or layers two through Mix, while
 * music adds melody, bass and drums section by section into one track. Noise sources are local and
 * seeded from arguments or constants, so nothing carries over from one call to the next. Seconds
 * become frame counts through Frames wherever a buffer is sized or a sound is placed, so lengths
 * and offsets round alike. Mixed results are brought under a peak ceiling only after all their
 * layers are summed.
 */
#include "platform/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
constexpr float kRate = static_cast<float>(AudioClip::kSampleRate);
constexpr double kTwoPi = 2 * std::numbers::pi;

// Rounds to the nearest frame; a negative time counts as 0, which keeps the cast to an unsigned
// size valid.
size_t Frames(float seconds) {
  return static_cast<size_t>(std::lround(std::max(0.0f, seconds) * kRate));
}

// A small deterministic noise source (xorshift), independent of the game's Random.
class NoiseSource {
 public:
  // Xorshift never leaves a state of 0, so seed 0 gets a fixed one instead. The multiplier is odd,
  // so no other 32-bit seed can wrap round to 0, and it spreads neighbouring seeds far apart.
  explicit NoiseSource(unsigned seed) : state_(seed ? seed * 2654435761u : 0x9E3779B9u) {}
  float Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // Dividing the 32-bit state by 2^31 gives 0..2, and taking 1 away centres it on -1..1.
    return static_cast<float>(state_) / 2147483648.0f - 1.0f;
  }

 private:
  uint32_t state_;
};

float Oscillator(Synth::Waveform wave, double phase, NoiseSource& noise) {
  // Phase counts whole cycles, so only its fraction matters. The triangle, for example, goes from
  // -1 at 0 through 0 at 0.25 to 1 at 0.5, and is back at 0 at 0.75.
  double p = phase - std::floor(phase);
  switch (wave) {
    case Synth::Waveform::Sine:
      return static_cast<float>(std::sin(kTwoPi * p));
    case Synth::Waveform::Square:
      return p < 0.5 ? 1.0f : -1.0f;
    case Synth::Waveform::Triangle:
      return static_cast<float>(p < 0.5 ? 4 * p - 1 : 3 - 4 * p);
    case Synth::Waveform::Saw:
      return static_cast<float>(2 * p - 1);
    case Synth::Waveform::Noise:
      return noise.Next();
  }
  return 0;
}

// Envelope level at time t of a note held for `duration` seconds, then released.
float EnvelopeLevel(const Synth::Envelope& e, float t, float duration) {
  // Level while the note is held: up to 1 over the attack, down to sustain over the decay, then
  // flat. With attack 0.001, decay 0.04 and sustain 0.3, t = 0.021 is halfway through the decay
  // and gives 1 - 0.7 * 0.5 = 0.65. A stage of zero length is skipped without dividing by it.
  auto held = [&](float at) {
    if (at < e.attack) return e.attack > 0 ? at / e.attack : 1.0f;
    at -= e.attack;
    if (at < e.decay) return 1.0f - (1.0f - e.sustain) * (e.decay > 0 ? at / e.decay : 1.0f);
    return e.sustain;
  };
  if (t < duration) return held(t);
  if (e.release <= 0) return 0;
  float r = (t - duration) / e.release;
  // The release starts from the level reached at `duration`, not from sustain, so a note shorter
  // than its attack and decay does not jump. Holding 0.3 at 0.07 s with a release of 0.03 s gives
  // 0.15 at 0.085 s.
  return r >= 1 ? 0 : held(duration) * (1 - r);
}

float MidiToHz(int note) {
  // Note 69 is 440 Hz and 12 semitones double the pitch, so 57 gives 220 Hz and 81 gives 880 Hz.
  return 440.0f * std::pow(2.0f, static_cast<float>(note - 69) / 12.0f);
}

// Adds one note into out from frame `start`, phase-continuous over an exponential glide.
void AddTone(std::vector<float>& out, size_t start, const Synth::Tone& tone, unsigned seed) {
  NoiseSource noise(seed);
  const float total = tone.duration + tone.envelope.release;
  const size_t n = Frames(total);
  // The floor of 1 Hz keeps the ratio f1 / f0 below finite.
  const float f0 = std::max(1.0f, tone.frequency);
  const float f1 = tone.endFrequency > 0 ? tone.endFrequency : f0;
  double phase = 0;
  // Frames past the end of `out` are dropped, so a caller decides how far a note may ring by the
  // size of its buffer.
  for (size_t i = 0; i < n && start + i < out.size(); ++i) {
    float t = static_cast<float>(i) / kRate;
    // Most notes hold their pitch (f1 == f0): no power to take, and the same samples.
    float f = f0;
    if (f1 != f0) {
      float glide = tone.duration > 0 ? std::min(1.0f, t / tone.duration) : 1.0f;
      // Equal times give equal pitch ratios: from 900 to 110 Hz the halfway point is about 315 Hz,
      // not 505. The glide stops at 1 when the duration ends, so the release stays at f1.
      f = f0 * std::pow(f1 / f0, glide);
    }
    out[start + i] +=
        tone.volume * EnvelopeLevel(tone.envelope, t, tone.duration) * Oscillator(tone.wave, phase, noise);
    // Phase is summed step by step rather than computed as f * t, which would make the wave jump
    // whenever f changes.
    phase += f / kRate;
  }
}

std::vector<float> RenderNoise(const Synth::Noise& recipe) {
  NoiseSource noise(recipe.seed);
  const size_t n = Frames(recipe.duration);
  std::vector<float> out(n);
  const float endCutoff = recipe.endCutoff > 0 ? recipe.endCutoff : recipe.cutoff;
  float low = 0;
  for (size_t i = 0; i < n; ++i) {
    float t = static_cast<float>(i) / kRate;
    float glide = recipe.duration > 0 ? t / recipe.duration : 1.0f;
    // The cut-off moves linearly, so 7000 to 700 Hz passes 3850 halfway. It is kept at 20 Hz or
    // more so that the filter still lets some signal through.
    float cutoff = std::max(20.0f, recipe.cutoff + (endCutoff - recipe.cutoff) * glide);
    // The share of the gap to the new noise value that the filter closes in one frame: near 0 for
    // a low cut-off, which smooths strongly, and nearer 1 for a high one.
    float alpha = 1.0f - std::exp(static_cast<float>(-kTwoPi) * cutoff / kRate);
    low += alpha * (noise.Next() - low);
    float attack = recipe.attack > 0 ? std::min(1.0f, t / recipe.attack) : 1.0f;
    float fade = recipe.decay > 0 ? std::exp(-t / recipe.decay) : 1.0f;
    out[i] = low * attack * fade;
  }
  // A low cut-off takes most of the energy away: bring the peak back to the asked volume.
  float peak = 0;
  for (float s : out) peak = std::max(peak, std::fabs(s));
  // The loudest sample ends up at recipe.volume, whether that means scaling up or down. An empty
  // or silent buffer has peak 0 and is left alone, which avoids a division by zero.
  if (peak > 0)
    for (float& s : out) s *= recipe.volume / peak;
  return out;
}

void Normalize(std::vector<float>& samples, float ceiling) {
  float peak = 0;
  for (float s : samples) peak = std::max(peak, std::fabs(s));
  // Only scales down: a peak of 1.4 under a ceiling of 0.98 multiplies everything by 0.7, while a
  // quieter buffer keeps its level.
  if (peak > ceiling)
    for (float& s : samples) s *= ceiling / peak;
}

void AddAt(std::vector<float>& out, size_t start, const std::vector<float>& in, float gain) {
  // Whatever would fall beyond the end of `out` is cut off; the buffer does not grow.
  for (size_t i = 0; i < in.size() && start + i < out.size(); ++i) out[start + i] += in[i] * gain;
}

int Vary(int variant) {
  // Folds any variant into 0..6. C++ keeps the sign in %, so -1 gives -1 first and 6 after the
  // shift. Variant 7 therefore sounds the same as 0.
  return ((variant % 7) + 7) % 7;
}
float Pitch(int variant) {
  // Raises the pitch by 6% of the base per variant, from 1.0 to 1.36.
  return 1.0f + 0.06f * static_cast<float>(Vary(variant));
}
unsigned Seed(int variant, unsigned salt) {
  // Salts lie 97 apart and variants add at most 6, so the effects here do not share seeds: salt 1
  // gives 98 to 104 and salt 2 gives 195 to 201.
  return salt * 97u + static_cast<unsigned>(Vary(variant)) + 1u;
}

std::vector<float> ToneSamples(const Synth::Tone& tone) {
  std::vector<float> out(Frames(tone.duration + tone.envelope.release));
  // The fixed seed matters only to a tone with the Noise waveform; the other waveforms never draw
  // from it.
  AddTone(out, 0, tone, 7);
  return out;
}
}  // namespace

std::shared_ptr<AudioClip> Synth::MakeTone(std::string name, const Tone& tone) {
  return std::make_shared<AudioClip>(std::move(name), 1, ToneSamples(tone));
}

std::shared_ptr<AudioClip> Synth::MakeNoise(std::string name, const Noise& noise) {
  return std::make_shared<AudioClip>(std::move(name), 1, RenderNoise(noise));
}

std::shared_ptr<AudioClip> Synth::Mix(std::string name, const std::vector<Layer>& layers) {
  // The first pass finds where the last layer ends, so the second can write without a bounds
  // check. Both must skip null clips and compute the start in the same way.
  size_t total = 0;
  for (const auto& l : layers)
    if (l.clip) total = std::max(total, Frames(l.offset) + l.clip->frames());
  std::vector<float> out(total);
  for (const auto& l : layers) {
    if (!l.clip) continue;
    const auto& in = l.clip->samples();
    const size_t ch = static_cast<size_t>(l.clip->channels());
    const size_t start = Frames(l.offset);
    for (size_t f = 0; f < l.clip->frames(); ++f) {
      // Channels are averaged into one, so a clip with two channels is no louder than a mono one.
      float v = 0;
      for (size_t c = 0; c < ch; ++c) v += in[f * ch + c];
      out[start + f] += l.gain * v / static_cast<float>(ch);
    }
  }
  Normalize(out, 0.98f);
  return std::make_shared<AudioClip>(std::move(name), 1, std::move(out));
}

// A bright noise burst over a square tone falling fast in pitch, both from time 0. The noise lasts
// 0.14 s and the tone 0.07 + 0.03 s, so the noise sets the length.
std::shared_ptr<AudioClip> Synth::Shot(std::string name, int variant) {
  Noise crack{.duration = 0.14f,
              .decay = 0.035f,
              .cutoff = 7000,
              .endCutoff = 700,
              .volume = 0.8f,
              .seed = Seed(variant, 1)};
  Tone thump{.wave = Waveform::Square,
             .frequency = 900 * Pitch(variant),
             .endFrequency = 110,
             .duration = 0.07f,
             .envelope = {.attack = 0.001f, .decay = 0.04f, .sustain = 0.3f, .release = 0.03f},
             .volume = 0.35f};
  return Mix(std::move(name), {{.clip = MakeNoise("", crack)}, {.clip = MakeTone("", thump)}});
}

// Duller than Shot: the noise starts at a lower cut-off, and a low sine falling to 70 Hz gives it
// weight.
std::shared_ptr<AudioClip> Synth::Hit(std::string name, int variant) {
  Noise smack{.duration = 0.16f,
              .decay = 0.045f,
              .cutoff = 2600,
              .endCutoff = 400,
              .volume = 0.7f,
              .seed = Seed(variant, 2)};
  Tone body{.wave = Waveform::Sine,
            .frequency = 230 * Pitch(variant),
            .endFrequency = 70,
            .duration = 0.1f,
            .envelope = {.attack = 0.002f, .decay = 0.06f, .sustain = 0.4f, .release = 0.05f},
            .volume = 0.7f};
  return Mix(std::move(name), {{.clip = MakeNoise("", smack)}, {.clip = MakeTone("", body)}});
}

// Two notes, the second about a fourth higher. It starts at 0.06 s, just as the first enters its
// 0.01 s release, so they overlap without a gap; the whole lasts 0.06 + 0.16 + 0.08 = 0.3 s.
std::shared_ptr<AudioClip> Synth::Coin(std::string name, int variant) {
  const float p = Pitch(variant);
  Tone first{.wave = Waveform::Square,
             .frequency = 988 * p,
             .duration = 0.06f,
             .envelope = {.attack = 0.002f, .decay = 0.02f, .sustain = 0.6f, .release = 0.01f},
             .volume = 0.3f};
  Tone second{.wave = Waveform::Square,
              .frequency = 1319 * p,
              .duration = 0.16f,
              .envelope = {.attack = 0.002f, .decay = 0.08f, .sustain = 0.4f, .release = 0.08f},
              .volume = 0.3f};
  return Mix(std::move(name),
             {{.clip = MakeTone("", first)}, {.clip = MakeTone("", second), .offset = 0.06f}});
}

// With no tone to shift, the variant moves the starting cut-off as well as the seed: variant 2
// starts at 900 + 280 = 1180 Hz.
std::shared_ptr<AudioClip> Synth::Footstep(std::string name, int variant) {
  Noise step{.duration = 0.07f,
             .decay = 0.016f,
             .cutoff = 900 + 140.0f * static_cast<float>(Vary(variant)),
             .endCutoff = 250,
             .attack = 0.003f,
             .volume = 0.7f,
             .seed = Seed(variant, 3)};
  return MakeNoise(std::move(name), step);
}

// The two layers may together reach beyond full scale at 0.8 each; Mix then scales the sum down.
// The tone ends after 0.7 s and leaves the noise tail alone up to 0.9 s.
std::shared_ptr<AudioClip> Synth::Explosion(std::string name, int variant) {
  Noise blast{.duration = 0.9f,
              .decay = 0.28f,
              .cutoff = 2000,
              .endCutoff = 120,
              .attack = 0.004f,
              .volume = 0.8f,
              .seed = Seed(variant, 4)};
  Tone boom{.wave = Waveform::Sine,
            .frequency = 95 * Pitch(variant),
            .endFrequency = 30,
            .duration = 0.5f,
            .envelope = {.attack = 0.003f, .decay = 0.2f, .sustain = 0.5f, .release = 0.2f},
            .volume = 0.8f};
  return Mix(std::move(name), {{.clip = MakeNoise("", blast)}, {.clip = MakeTone("", boom)}});
}

// A single short tone of 0.04 s, release included, so it needs neither Mix nor a noise seed.
std::shared_ptr<AudioClip> Synth::Click(std::string name, int variant) {
  Tone tick{.wave = Waveform::Sine,
            .frequency = 1500 * Pitch(variant),
            .endFrequency = 900,
            .duration = 0.025f,
            .envelope = {.attack = 0.001f, .decay = 0.02f, .sustain = 0.2f, .release = 0.015f},
            .volume = 0.6f};
  return MakeTone(std::move(name), tick);
}

namespace {
// The music's two voices: a lead that speaks quickly and fades within its step, a bass that holds.
constexpr Synth::Envelope kLeadEnvelope{.attack = 0.01f, .decay = 0.08f, .sustain = 0.6f, .release = 0.06f};
constexpr Synth::Envelope kBassEnvelope{.attack = 0.01f, .decay = 0.1f, .sustain = 0.8f, .release = 0.05f};

// Drum sounds are rendered once per track and then added at each hit, which spares a new synthesis
// for every step.
struct DrumKit {
  std::vector<float> kick, snare, hat;
};

DrumKit MakeKit() {
  DrumKit kit;
  kit.kick = ToneSamples(
      Synth::Tone{.wave = Synth::Waveform::Sine,
                  .frequency = 150,
                  .endFrequency = 45,
                  .duration = 0.12f,
                  .envelope = {.attack = 0.001f, .decay = 0.1f, .sustain = 0.2f, .release = 0.06f},
                  .volume = 1});
  kit.snare = RenderNoise(Synth::Noise{
      .duration = 0.14f, .decay = 0.045f, .cutoff = 5000, .endCutoff = 1800, .volume = 0.8f, .seed = 11});
  // A short falling tone gives the noise a body. It lasts 0.08 s, within the snare's 0.14 s, so
  // AddAt cuts nothing off.
  AddAt(kit.snare, 0,
        ToneSamples(
            Synth::Tone{.wave = Synth::Waveform::Triangle,
                        .frequency = 190,
                        .endFrequency = 160,
                        .duration = 0.05f,
                        .envelope = {.attack = 0.001f, .decay = 0.04f, .sustain = 0.2f, .release = 0.03f},
                        .volume = 0.5f}),
        1);
  kit.hat = RenderNoise(
      Synth::Noise{.duration = 0.04f, .decay = 0.009f, .cutoff = 12000, .volume = 0.35f, .seed = 23});
  return kit;
}

// Adds the notes of one pattern; kHold lengthens the previous note, kRest ends it.
void AddLine(std::vector<float>& out, size_t sectionStart, size_t sectionFrames,
             const std::vector<int>& pattern, int root, int steps, float stepSeconds, Synth::Waveform wave,
             float volume, const Synth::Envelope& env) {
  if (pattern.empty()) return;
  const int size = static_cast<int>(pattern.size());
  // Notes go into a buffer of the section's own length first, so one still ringing at the end is
  // cut there and does not spill into the next section.
  std::vector<float> section(sectionFrames);
  for (int i = 0; i < steps; ++i) {
    int note = pattern[static_cast<size_t>(i % size)];
    // Holds are consumed by the note before them. A hold with no note before it, at the start or
    // after a rest, is silent.
    if (note == Synth::kRest || note == Synth::kHold) continue;
    // Counts the steps the note fills, wrapping round the pattern: a 0 followed by seven holds has
    // length 8. The tone is held for 92% of that time, so its release begins before the next step
    // and repeated notes stay distinct.
    int length = 1;
    while (i + length < steps && pattern[static_cast<size_t>((i + length) % size)] == Synth::kHold) ++length;
    Synth::Tone tone{.wave = wave,
                     .frequency = MidiToHz(root + note),
                     .duration = stepSeconds * static_cast<float>(length) * 0.92f,
                     .envelope = env,
                     .volume = volume};
    // The start is computed from the step number rather than added up, so rounding to frames does
    // not build into drift.
    AddTone(section, Frames(stepSeconds * static_cast<float>(i)), tone, static_cast<unsigned>(i));
  }
  AddAt(out, sectionStart, section, 1);
}
}  // namespace

std::shared_ptr<AudioClip> Synth::MakeMusic(std::string name, const std::vector<Section>& sections) {
  size_t total = 0;
  // Rounds section by section, exactly as `start` advances below, so the writes into `out` stay
  // within it.
  for (const auto& s : sections) total += Frames(s.seconds);
  std::vector<float> out(total);
  const DrumKit kit = MakeKit();
  size_t start = 0;
  for (const auto& s : sections) {
    const size_t frames = Frames(s.seconds);
    // At 90 bpm with 2 steps per beat a step lasts 1/3 s. The lower limits prevent a division by
    // zero.
    const float stepSeconds = 60.0f / std::max(1.0f, s.bpm) / static_cast<float>(std::max(1, s.stepsPerBeat));
    // Rounded up so that a partial last step still sounds: 26.5 s at 140 bpm and 2 steps per beat
    // is about 123.7 steps, so 124 are played and the section's buffer cuts the last one short.
    const int steps = static_cast<int>(std::ceil(s.seconds / stepSeconds));
    AddLine(out, start, frames, s.melody, s.rootMidi, steps, stepSeconds, s.lead, s.leadVolume,
            kLeadEnvelope);
    AddLine(out, start, frames, s.bass, s.rootMidi - 24, steps, stepSeconds, Waveform::Triangle, s.bassVolume,
            kBassEnvelope);
    if (!s.drums.empty()) {
      // Drums get their own buffer for the same reason as the notes: a late hit must not run into
      // the next section.
      std::vector<float> drums(frames);
      for (int i = 0; i < steps; ++i) {
        char hit = s.drums[static_cast<size_t>(i) % s.drums.size()];
        const std::vector<float>* sound = hit == 'k'   ? &kit.kick
                                          : hit == 's' ? &kit.snare
                                          : hit == 'h' ? &kit.hat
                                                       : nullptr;
        if (sound) AddAt(drums, Frames(stepSeconds * static_cast<float>(i)), *sound, s.drumVolume);
      }
      AddAt(out, start, drums, 1);
    }
    // Fades apply to the finished sum of all lines, and touch only this section because nothing
    // was written past its end. With 21 s and a fadeOut of 0.5 s, the gain at 20.75 s is 0.5.
    // Where both fades overlap, their gains multiply.
    for (size_t i = 0; i < frames; ++i) {
      float t = static_cast<float>(i) / kRate;
      float gain = 1;
      if (s.fadeIn > 0 && t < s.fadeIn) gain *= t / s.fadeIn;
      if (s.fadeOut > 0 && s.seconds - t < s.fadeOut) gain *= std::max(0.0f, (s.seconds - t) / s.fadeOut);
      out[start + i] *= gain;
    }
    start += frames;
  }
  // Done once for the whole track, so the sections keep their loudness relative to each other.
  Normalize(out, 0.95f);
  return std::make_shared<AudioClip>(std::move(name), 1, std::move(out));
}

std::shared_ptr<AudioClip> Synth::MakeMusic(std::string name) {
  constexpr int R = kRest;
  constexpr int H = kHold;
  // Menu: an unhurried A-minor arpeggio over held bass notes and a soft hat (Am, F, C, G).
  const Section menu{
      .seconds = kMenuPartEnd + 0.5f,
      .bpm = 90,
      .rootMidi = 69,
      .melody = {0, 3, 7,  12, 7,  3, 7,  3, -4, 0, 3, 8,  3, 0, 3, 0,
                 3, 7, 10, 15, 10, 7, 10, 7, -2, 2, 5, 10, 5, 2, 5, 2},
      .bass = {0, H, H, H, H, H, H, H, -4, H, H, H, H, H, H, H,
               3, H, H, H, H, H, H, H, -2, H, H, H, H, H, H, H},
      .drums = "..h...h.",
      .lead = Waveform::Triangle,
      .leadVolume = 0.22f,
      .drumVolume = 0.2f,
      .fadeIn = 0.5f,
      .fadeOut = 0.5f,  // silent by 21 s
  };

  // Empty patterns make this section silent. The menu lasts 20.5 + 0.5 = 21 s, which leaves 0.5 s
  // here, so a change to the menu's length moves the gap and not the start of the game part.
  const Section gap{.seconds = kGamePartStart - menu.seconds};

  // Game: a driving square lead, eighth-note bass and a full beat.
  const Section game{
      .seconds = 48.0f - kGamePartStart,
      .bpm = 140,
      .rootMidi = 57,
      .melody = {12, R, 12, 15, 12, R, 10, R, 7, R, 7, 10, 12, H, 15, 17,
                 15, R, 15, 12, 10, R, 8,  R, 7, R, 5, 7,  3,  H, H,  R},
      .bass = {0, 0, 12, 0, 0, 0, 12, 0, -4, -4, 8, -4, -2, -2, 10, -2},
      .drums = "k.h.s.h.k.khs.h.",
      .lead = Waveform::Square,
      .leadVolume = 0.14f,
      .drumVolume = 0.4f,
      .fadeIn = 0.05f,
      .fadeOut = 0.3f,  // the loop back to the menu part starts from quiet
  };
  // The sections last 21 + 0.5 + 26.5 = 48 s. That sum has to stay equal to kTrackSeconds, from
  // which MakeMusicInBackground announces the clip's length before any samples exist.
  return MakeMusic(std::move(name), {menu, gap, game});
}

std::shared_ptr<AudioClip> Synth::MakeMusicInBackground(std::string name, bool onThread) {
  // The lambda holds its own copy of the name because it can run after this function has returned.
  // It returns the samples by value, since the clip they come from is a temporary that dies with
  // the call.
  return AudioClip::Later(
      name, 1, Frames(kTrackSeconds), [name] { return MakeMusic(name)->samples(); }, onThread);
}
