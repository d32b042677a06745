#pragma once

#include <memory>

#include "platform/audio/AudioBackend.h"

// The one place sound goes: a null backend until the application opens a real device.
// Open() tries SDL_mixer and falls back to the null backend (logging why); OpenNull() is what --headless
// and tests use. Switching backends stops everything playing; players notice through generation().
// The backend's clock follows Time::unscaledTime: Sync() (called by every player operation and query)
// advances it by the real time since the last call, so all players agree within a frame and a paused game
// (time scale 0) still hears its music move on. Close() before SDL_Quit.
class AudioDevice {
 public:
  static AudioDevice& Get();

  // Returns whether SDL_mixer opened. On failure the null backend stays in place.
  static bool Open();
  static void OpenNull();
  // Closes the mixer (if open) and returns to a fresh null backend.
  static void Close();

  // Brings the backend's clock up to Time::unscaledTime. A clock that went back (a new scene resets Time)
  // only restarts the count.
  void Sync();
  AudioBackend& backend() { return *backend_; }
  const AudioBackend& backend() const { return *backend_; }
  bool isNull() const { return backend_->isNull(); }
  // Changes whenever the backend is replaced; voices of an older generation are gone.
  unsigned generation() const { return generation_; }

  // Conveniences for tests and tools: what plays now, and whether a clip of that name plays.
  std::vector<AudioVoiceInfo> PlayingVoices();
  bool IsClipPlaying(const std::string& clipName);

 private:
  AudioDevice();
  void Replace(std::unique_ptr<AudioBackend> backend);
  std::unique_ptr<AudioBackend> backend_;
  unsigned generation_ = 0;
  double clock_ = 0;  // Time::unscaledTime at the last Sync
};
