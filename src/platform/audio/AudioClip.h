#pragma once

#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

// A sound held in memory: interleaved PCM samples at 44.1 kHz, mono or stereo, floats in -1..1.
// Made at start-up by Synth (the game ships no sample files) and shared read-only between players as
// shared_ptr<const AudioClip>. Invariants: channels is 1 or 2; samples.size() is a multiple of channels.
class AudioClip {
 public:
  static constexpr int kSampleRate = 44100;

  // Samples outside -1..1 are clipped; a partial last frame is dropped; a channel count other than
  // 1 or 2 is treated as mono (with a warning naming the clip).
  AudioClip(std::string name, int channels, std::vector<float> samples);
  static std::shared_ptr<AudioClip> FromInt16(std::string name, int channels,
                                              const std::vector<int16_t>& samples);
  // A clip whose length is known now and whose samples `make` produces on a thread of its own (or, where
  // no thread can be started, on first use). Everything but the samples is there at once; the samples
  // are waited for the first time they are read. What `make` gives is fitted to `frames` frames.
  // onThread false: `make` runs only when the samples are first read (a run where nothing plays them
  // never makes them).
  static std::shared_ptr<AudioClip> Later(std::string name, int channels, size_t frames,
                                          std::function<std::vector<float>()> make, bool onThread = true);

  const std::string& name() const { return name_; }
  int channels() const { return channels_; }
  int sampleRate() const { return kSampleRate; }
  // Sample frames (one sample per channel each).
  size_t frames() const { return frames_; }
  // Seconds.
  float length() const { return static_cast<float>(frames()) / kSampleRate; }
  // Waits for the samples of a clip made Later.
  const std::vector<float>& samples() const;
  // Whether the samples can be read without waiting.
  bool ready() const;
  // Whether the samples are being made on a thread now (reading them would wait for it). False for a
  // clip whose samples are there, and for one whose samples are made when first read.
  bool beingMade() const;

  // Largest absolute sample value, and the root mean square of all samples (0 for silence).
  float Peak() const;
  float Rms() const;
  std::vector<int16_t> ToInt16() const;
  // A complete RIFF/WAVE file of 16-bit PCM, for handing the clip to SDL_mixer from memory.
  std::vector<uint8_t> ToWav() const;

 private:
  void Fit(std::vector<float> samples) const;  // clamped, cut or padded to frames_

  std::string name_;
  int channels_;
  size_t frames_ = 0;
  mutable std::vector<float> samples_;
  mutable std::shared_future<std::vector<float>> pending_;  // valid until the samples are taken
};
