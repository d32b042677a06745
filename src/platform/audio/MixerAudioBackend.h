#pragma once

#include <map>
#include <memory>

#include "platform/audio/AudioBackend.h"

struct Mix_Chunk;
struct _Mix_Music;

// SDL_mixer: effects on mixer channels (one Mix_Chunk per clip, made from the clip's WAV image and kept
// while the clip lives), the music voice on Mix_Music loaded from memory, whose position is read and set
// with Mix_GetMusicPosition / Mix_SetMusicPosition. Effect positions are estimated from SDL's tick clock.
// Create only through Open, which returns null (and logs why) when no device opens.
class MixerAudioBackend : public AudioBackend {
 public:
  static std::unique_ptr<MixerAudioBackend> Open();
  ~MixerAudioBackend() override;

  const char* name() const override { return "SDL_mixer"; }
  bool isNull() const override { return false; }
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
  MixerAudioBackend() = default;
  struct ChunkEntry;
  struct Voice;
  Mix_Chunk* ChunkFor(const std::shared_ptr<const AudioClip>& clip);
  int PlayMusic(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop, float startSeconds);
  // Loads and starts the music voice's clip at `startSeconds`; false (with a warning) when it cannot.
  bool StartMusic(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop, float startSeconds);
  // Seconds into a waiting music voice's clip (where it would be had it started at once).
  float WaitingPosition() const;
  const Voice* Find(int voice) const;

  std::map<const AudioClip*, std::unique_ptr<ChunkEntry>> chunks_;
  std::map<int, std::unique_ptr<Voice>> voices_;
  int nextVoice_ = 1;
  int musicVoice_ = -1;
  _Mix_Music* music_ = nullptr;
  std::shared_ptr<const AudioClip> musicClip_;
  std::vector<uint8_t> musicWav_;  // Mix_Music streams from this buffer while it plays
  // A music voice whose clip's samples are still being made (AudioClip::Later): it counts as playing from
  // the moment it was asked for, and Advance starts it, at the position it has reached, once they are ready.
  bool musicWaiting_ = false;
  float waitingFrom_ = 0;  // seconds into the clip when the wait began
  uint64_t waitingSinceTicks_ = 0;
};
