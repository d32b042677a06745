#pragma once

#include <map>

#include "platform/audio/AudioBackend.h"

// A backend without a device: every voice keeps its clip, volume and position, advanced by Advance.
// A voice that does not loop ends once its clip's length has passed; a looping one wraps. Used headless,
// in tests, and whenever no audio device opens.
class NullAudioBackend : public AudioBackend {
 public:
  const char* name() const override { return "null"; }
  bool isNull() const override { return true; }
  int Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop, bool music,
           float startSeconds) override;
  void Stop(int voice) override;
  bool IsPlaying(int voice) const override;
  float Position(int voice) const override;
  void SetPosition(int voice, float seconds) override;
  void SetVolume(int voice, float volume) override;
  void Advance(float seconds) override;
  std::vector<AudioVoiceInfo> PlayingVoices() const override;
  void StopAll() override;

 private:
  struct Voice {
    std::shared_ptr<const AudioClip> clip;
    float volume;
    bool loop;
    bool music;
    double position;
  };
  std::map<int, Voice> voices_;  // playing voices only
  int nextVoice_ = 1;
};
