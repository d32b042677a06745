#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

// One sound playing (or finished) on a backend, as tests and tools see it.
struct AudioVoiceInfo {
  int voice = -1;
  std::string clip;
  float volume = 0;
  float position = 0;  // seconds into the clip
  bool loop = false;
  bool music = false;
};

// Where sound goes: SDL_mixer (MixerAudioBackend) or nowhere with exact timing (NullAudioBackend).
// Voices are small positive ids, never reused while the backend lives; -1 means "not started".
// Only one music voice plays at a time: starting another stops the first.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual const char* name() const = 0;
  virtual bool isNull() const = 0;

  // Starts clip at startSeconds (clamped into the clip) with volume 0..1. Returns the voice, or -1 when
  // nothing could be started (no free channel, no clip).
  virtual int Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop, bool music,
                   float startSeconds) = 0;
  virtual void Stop(int voice) = 0;
  virtual bool IsPlaying(int voice) const = 0;
  virtual float Position(int voice) const = 0;
  virtual void SetPosition(int voice, float seconds) = 0;
  virtual void SetVolume(int voice, float volume) = 0;
  // Moves the backend's clock on by real seconds (the null backend's voices end by it; the mixer keeps
  // its own clock and only tidies finished voices).
  virtual void Advance(float seconds) = 0;
  virtual std::vector<AudioVoiceInfo> PlayingVoices() const = 0;
  virtual void StopAll() = 0;
};
