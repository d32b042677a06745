#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

// Makes the game's sounds at start-up from a few simple recipes, so no sample files ship.
// Every function is deterministic: the same arguments give the same samples (noise uses its own seed,
// never the game's random source). All clips are mono at AudioClip::kSampleRate.
class Synth {
 public:
  enum class Waveform { Sine, Square, Triangle, Saw, Noise };

  // Attack-decay-sustain-release, seconds and a 0..1 sustain level. The release starts at the end of the
  // note's duration, so a clip lasts duration + release.
  struct Envelope {
    float attack = 0.005f;
    float decay = 0.05f;
    float sustain = 0.7f;
    float release = 0.05f;
  };

  // A pitched note; with endFrequency > 0 the pitch glides exponentially from frequency to endFrequency
  // over the duration (shots, coins, falling "hurt" sounds).
  struct Tone {
    Waveform wave = Waveform::Sine;
    float frequency = 440;  // Hz
    float endFrequency = 0;
    float duration = 0.2f;  // seconds before the release
    Envelope envelope;
    float volume = 0.8f;  // peak, 0..1
  };

  // A burst of noise through a one-pole low-pass whose cut-off glides from cutoff to endCutoff, fading
  // exponentially (decay: seconds to fall to about 1/e). Hits, footsteps, explosions.
  struct Noise {
    float duration = 0.2f;
    float decay = 0.05f;
    float cutoff = 4000;  // Hz
    float endCutoff = 0;  // 0: cutoff throughout
    float attack = 0.002f;
    float volume = 0.8f;
    unsigned seed = 1;
  };

  static std::shared_ptr<AudioClip> MakeTone(std::string name, const Tone& tone);
  static std::shared_ptr<AudioClip> MakeNoise(std::string name, const Noise& noise);
  // Sums mono clips, each starting at its offset in seconds, and scales the sum down only if it clips.
  struct Layer {
    std::shared_ptr<const AudioClip> clip;
    float offset = 0;
    float gain = 1;
  };
  static std::shared_ptr<AudioClip> Mix(std::string name, const std::vector<Layer>& layers);

  // Ready-made effects for the usual needs of an action game. `variant` shifts pitch and noise so several
  // footsteps or hits differ; every result is a short non-silent clip.
  static std::shared_ptr<AudioClip> Shot(std::string name, int variant = 0);
  static std::shared_ptr<AudioClip> Hit(std::string name, int variant = 0);
  static std::shared_ptr<AudioClip> Coin(std::string name, int variant = 0);
  static std::shared_ptr<AudioClip> Footstep(std::string name, int variant = 0);
  static std::shared_ptr<AudioClip> Explosion(std::string name, int variant = 0);
  static std::shared_ptr<AudioClip> Click(std::string name, int variant = 0);

  // One section of a music track: a loop of `steps` pattern steps repeated to fill `seconds`.
  // Notes are semitones above rootMidi (MIDI note number), kRest for silence, kHold to lengthen the
  // previous note by a step. The drum pattern holds one
  // character per step: 'k' kick, 's' snare, 'h' hat, anything else silence. Patterns of different
  // lengths wrap independently.
  static constexpr int kRest = -1000;
  static constexpr int kHold = -999;  // the previous note goes on through this step
  struct Section {
    float seconds = 20;
    float bpm = 110;
    int stepsPerBeat = 2;
    int rootMidi = 57;  // A3
    std::vector<int> melody{};
    std::vector<int> bass{};  // played two octaves below the melody's root
    std::string drums{};
    Waveform lead = Waveform::Square;
    float leadVolume = 0.18f;
    float bassVolume = 0.25f;
    float drumVolume = 0.35f;
    float fadeIn = 0;   // seconds
    float fadeOut = 0;  // seconds, ending with the section
  };
  // Renders the sections one after another into one mono track (loop it on the player).
  static std::shared_ptr<AudioClip> MakeMusic(std::string name, const std::vector<Section>& sections);
  // The game's track, 48 s: a calm menu part from 0 to 20.5 s that fades out by 21 s, half a second of
  // silence, and a driving game part from 21.5 s to the end.
  static std::shared_ptr<AudioClip> MakeMusic(std::string name = "Music");
  // The same track made on a thread of its own: the clip and its length are there at once, its samples
  // when they are first read (see AudioClip::Later). Start-up does not wait for the music. onThread
  // false: made only if and when the samples are first read (nothing plays it headless).
  static std::shared_ptr<AudioClip> MakeMusicInBackground(std::string name = "Music", bool onThread = true);
  static constexpr float kTrackSeconds = 48;
  static constexpr float kMenuPartEnd = 20.5f;
  static constexpr float kGamePartStart = 21.5f;
};
