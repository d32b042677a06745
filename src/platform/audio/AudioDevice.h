#pragma once

#include <memory>

#include "platform/audio/AudioBackend.h"

// The one place sound goes: a null backend until the application opens a real device.
// Open() tries SDL_mixer and falls back to the null backend (logging why); OpenNull() is what --headless
// and tests use. Switching backends stops everything playing; players notice through generation().
class AudioDevice {
 public:
  static AudioDevice& Get();

  // Returns whether SDL_mixer opened. On failure the null backend stays in place.
  static bool Open();
  static void OpenNull();
  // Closes the mixer (if open) and returns to a fresh null backend.
  static void Close();

  AudioBackend& backend() { return *backend_; }
  const AudioBackend& backend() const { return *backend_; }
  bool isNull() const { return backend_->isNull(); }
  // Changes whenever the backend is replaced; voices of an older generation are gone.
  unsigned generation() const { return generation_; }

  // Conveniences for tests and tools: what plays now, and whether a clip of that name plays.
  std::vector<AudioVoiceInfo> PlayingVoices() const { return backend_->PlayingVoices(); }
  bool IsClipPlaying(const std::string& clipName) const;

 private:
  AudioDevice();
  void Replace(std::unique_ptr<AudioBackend> backend);
  std::unique_ptr<AudioBackend> backend_;
  unsigned generation_ = 0;
};
