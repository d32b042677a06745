#pragma once

#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

// A sound player on a scene object (docs/audio.md). Play() plays `clip` (the one voice whose position
// time() reads and SetTime() sets); PlayOneShot() adds a fire-and-forget voice. isPlaying() is true while
// any of its voices plays. A source that is disabled, or whose object is hidden, plays nothing: Play and
// PlayOneShot do nothing, and disabling stops every voice. mute silences without stopping.
// Timing is real time (Time::unscaledDeltaTime): pausing the game (time scale 0) does not pause sound.
class AudioSource : public Component {
 public:
  AudioSource() = default;
  explicit AudioSource(std::shared_ptr<const AudioClip> clip, float volume = 1, bool loop = false);

  std::shared_ptr<const AudioClip> clip;
  float volume = 1;  // 0..1; values outside are clamped when applied
  bool loop = false;
  bool mute = false;
  bool playOnAwake = false;  // plays `clip` each time the source becomes active and enabled
  bool isMusic = false;      // goes to the backend's single music voice (seekable on the mixer)

  void Play();
  void PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale = 1);
  void Stop();
  bool isPlaying() const;

  // Seconds into `clip` of the Play() voice; while stopped, the position the next Play() starts from.
  float time() const;
  void SetTime(float seconds);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnDestroy() override;

 private:
  struct OneShot {
    int voice;
    float scale;
    unsigned generation;  // of the AudioDevice backend it plays on
  };
  bool Usable() const;
  bool VoiceAlive(int voice, unsigned generation) const;
  float EffectiveVolume(float scale) const;
  void Tidy();

  int voice_ = -1;
  unsigned voiceGeneration_ = 0;
  float pendingTime_ = 0;
  std::vector<OneShot> oneShots_;
};
