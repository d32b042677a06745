/*
 * Turns clips into sound through SDL_mixer and tracks them by integer voice id. Play either puts a
 * cached chunk on a free channel or hands over to the single music voice, and records a Voice; the
 * other calls look that record up and ask the mixer whether it still sounds. No callback reports
 * the end of a sound, so Advance has to run regularly: it starts music whose samples were awaited,
 * then drops finished voices, and after them the chunks whose clips are gone.
 */
#include "platform/audio/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"

namespace {
constexpr int kChannels = 24;  // effect voices that can sound at once
int MixVolume(float volume) {
  // A volume of 0.5 gives 64 of SDL_mixer's 128. Values outside 0..1 are clamped here, not where
  // they are stored.
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
}  // namespace

// The clip is held weakly so that the cache does not keep it alive. Expiry also tells a dead clip
// from a new one that happens to be allocated at the same address, which is the map's key.
struct MixerAudioBackend::ChunkEntry {
  std::weak_ptr<const AudioClip> clip;
  Mix_Chunk* chunk = nullptr;
};

// Holds its clip strongly, so the clip, and with it the cached chunk, lasts until the voice is
// erased.
struct MixerAudioBackend::Voice {
  std::shared_ptr<const AudioClip> clip;
  Mix_Chunk* chunk = nullptr;  // null for the music voice
  int channel = -1;
  bool loop = false;
  bool music = false;
  float volume = 1;
  Uint64 startTicks = 0;
};

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning(std::string("Audio: no audio device (") + SDL_GetError() + "), sound is off");
    return nullptr;
  }
  if (Mix_OpenAudio(AudioClip::kSampleRate, AUDIO_S16SYS, 2, 1024) != 0) {
    Log::Warning(std::string("Audio: SDL_mixer did not open (") + Mix_GetError() + "), sound is off");
    // Undoes the subsystem start here, since no object exists whose destructor would do it.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  Mix_AllocateChannels(kChannels);
  const char* driver = SDL_GetCurrentAudioDriver();
  Log::Info(std::string("Audio: SDL_mixer on driver '") + (driver ? driver : "?") + "'");
  return std::unique_ptr<MixerAudioBackend>(new MixerAudioBackend());
}

MixerAudioBackend::~MixerAudioBackend() {
  // Playback stops before any data is freed, and the device closes only after chunks and music are
  // gone. musicWav_ is a member, so it outlives this body and the music that streams from it.
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  voices_.clear();
  if (music_) Mix_FreeMusic(music_);
  for (auto& [clip, entry] : chunks_) Mix_FreeChunk(entry->chunk);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudioBackend::ChunkFor(const std::shared_ptr<const AudioClip>& clip) {
  auto it = chunks_.find(clip.get());
  if (it != chunks_.end()) {
    if (!it->second->clip.expired()) return it->second->chunk;
    Mix_FreeChunk(it->second->chunk);  // a dead clip's chunk; its channels were tidied in Advance
    chunks_.erase(it);
  }
  const std::vector<uint8_t> wav = clip->ToWav();
  // Mix_LoadWAV_RW converts to the device's format and copies the samples, so `wav` may go.
  Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
  if (!chunk) {
    Log::Warning("Audio: clip '" + clip->name() + "' could not be prepared (" + Mix_GetError() + ")");
    return nullptr;
  }
  chunks_[clip.get()] = std::make_unique<ChunkEntry>(ChunkEntry{clip, chunk});
  return chunk;
}

int MixerAudioBackend::Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop, bool music,
                            float startSeconds) {
  if (!clip) return -1;
  if (music) return PlayMusic(clip, volume, loop, startSeconds);
  Mix_Chunk* chunk = ChunkFor(clip);
  if (!chunk) return -1;
  const int channel = Mix_GroupAvailable(-1);
  if (channel < 0) return -1;  // every channel busy: the sound is dropped
  // A channel keeps the volume of its previous sound, so it is set for every play, and beforehand
  // so that the first samples are not heard at the old level.
  Mix_Volume(channel, MixVolume(volume));
  if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) return -1;
  // Another voice that had this channel has finished; it no longer owns it.
  for (auto& [id, v] : voices_)
    if (!v->music && v->channel == channel) v->channel = -1;
  const int id = nextVoice_++;
  voices_[id] = std::make_unique<Voice>(Voice{clip, chunk, channel, loop, false, volume, SDL_GetTicks64()});
  return id;
}

int MixerAudioBackend::PlayMusic(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop,
                                 float startSeconds) {
  // There is one music voice, so the old one ends first, even if the new one then fails to start.
  // Stop also cancels a wait still pending.
  if (musicVoice_ >= 0) Stop(musicVoice_);
  if (clip->ready()) {
    if (!StartMusic(clip, volume, loop, startSeconds)) return -1;
  } else {
    musicWaiting_ = true;
    waitingFrom_ = std::clamp(startSeconds, 0.0f, clip->length());
    waitingSinceTicks_ = SDL_GetTicks64();
  }
  const int id = nextVoice_++;
  voices_[id] = std::make_unique<Voice>(Voice{clip, nullptr, -1, loop, true, volume, SDL_GetTicks64()});
  musicVoice_ = id;
  return id;
}

bool MixerAudioBackend::StartMusic(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop,
                                   float startSeconds) {
  // Playing the same clip again skips the load and restarts the music already held.
  if (musicClip_ != clip) {
    // The old music must go before musicWav_ is overwritten, because it reads from that buffer.
    if (music_) Mix_FreeMusic(music_);
    music_ = nullptr;
    musicClip_ = clip;
    musicWav_ = clip->ToWav();
    music_ = Mix_LoadMUS_RW(SDL_RWFromConstMem(musicWav_.data(), static_cast<int>(musicWav_.size())), 1);
    if (!music_) {
      Log::Warning("Audio: music '" + clip->name() + "' could not be prepared (" + Mix_GetError() + ")");
      // Forgetting the clip makes the next attempt load again; otherwise it would match musicClip_
      // and go on to play a null music_.
      musicClip_.reset();
      return false;
    }
  }
  Mix_VolumeMusic(MixVolume(volume));
  if (Mix_PlayMusic(music_, loop ? -1 : 0) != 0) return false;
  if (startSeconds > 0) Mix_SetMusicPosition(startSeconds);
  return true;
}

float MixerAudioBackend::WaitingPosition() const {
  const Voice* v = Find(musicVoice_);
  const double length = v ? static_cast<double>(v->clip->length()) : 0;
  if (length <= 0) return 0;
  // With a 48 s clip asked for at 46 s and a wait of 5 s, `at` is 51: a looping voice is then at 3
  // s, any other at 48 s.
  const double at = waitingFrom_ + static_cast<double>(SDL_GetTicks64() - waitingSinceTicks_) / 1000.0;
  return static_cast<float>(v->loop ? std::fmod(at, length) : std::min(at, length));
}

const MixerAudioBackend::Voice* MixerAudioBackend::Find(int voice) const {
  auto it = voices_.find(voice);
  return it == voices_.end() ? nullptr : it->second.get();
}

bool MixerAudioBackend::IsPlaying(int voice) const {
  const Voice* v = Find(voice);
  if (!v) return false;
  if (v->music) return voice == musicVoice_ && (musicWaiting_ || Mix_PlayingMusic());
  // The chunk is compared too, because the channel may have passed to another sound. Two voices of
  // one clip share a chunk and would both pass, which is why Play takes the channel away from the
  // older voice.
  return v->channel >= 0 && Mix_Playing(v->channel) && Mix_GetChunk(v->channel) == v->chunk;
}

void MixerAudioBackend::Stop(int voice) {
  const Voice* v = Find(voice);
  if (!v) return;
  if (v->music) {
    if (voice == musicVoice_) {
      Mix_HaltMusic();
      musicVoice_ = -1;
      musicWaiting_ = false;
    }
  } else if (IsPlaying(voice)) {
    // Reached only while the channel is still this voice's; halting it otherwise would cut off the
    // sound that took it over.
    Mix_HaltChannel(v->channel);
  }
  voices_.erase(voice);
}

float MixerAudioBackend::Position(int voice) const {
  const Voice* v = Find(voice);
  if (!v || !IsPlaying(voice)) return 0;
  if (v->music) {
    if (musicWaiting_) return WaitingPosition();
    double at = Mix_GetMusicPosition(music_);
    // SDL_mixer returns a negative position when it cannot tell; that is reported as 0.
    return at < 0 ? 0.0f : static_cast<float>(at);
  }
  // Chunks report no position: estimate it from the time since they started.
  double at = static_cast<double>(SDL_GetTicks64() - v->startTicks) / 1000.0;
  double length = v->clip->length();
  if (length <= 0) return 0;
  return static_cast<float>(v->loop ? std::fmod(at, length) : std::min(at, length));
}

void MixerAudioBackend::SetPosition(int voice, float seconds) {
  const Voice* v = Find(voice);
  if (!v || !IsPlaying(voice)) return;
  // Only the music seeks; an effect is too short to need it, and a chunk cannot start mid-way.
  if (v->music && musicWaiting_) {
    waitingFrom_ = std::clamp(seconds, 0.0f, v->clip->length());
    waitingSinceTicks_ = SDL_GetTicks64();
  } else if (v->music) {
    Mix_SetMusicPosition(
        std::clamp(static_cast<double>(seconds), 0.0, static_cast<double>(v->clip->length())));
  }
}

void MixerAudioBackend::SetVolume(int voice, float volume) {
  auto it = voices_.find(voice);
  if (it == voices_.end() || !IsPlaying(voice)) return;
  Voice& v = *it->second;
  if (v.volume == volume) return;
  // StartMusic is given this stored value when a waiting track begins, so a change made during the
  // wait is kept.
  v.volume = volume;
  if (v.music)
    Mix_VolumeMusic(MixVolume(volume));
  else
    Mix_Volume(v.channel, MixVolume(volume));
}

void MixerAudioBackend::Advance(float /*seconds*/) {
  if (musicWaiting_) {
    const Voice* v = Find(musicVoice_);
    // A track made when first read (no thread to make it on) is made now, a frame after it was asked
    // for, so the frame that asked is not held up; one made on a thread is waited for.
    if (v && !v->clip->beingMade()) {
      musicWaiting_ = false;
      if (!StartMusic(v->clip, v->volume, v->loop, WaitingPosition())) Stop(musicVoice_);
    }
  }
  // Voices go before chunks: erasing a voice may release the last hold on its clip, and the chunk
  // can then be freed in the same call.
  for (auto it = voices_.begin(); it != voices_.end();) {
    if (IsPlaying(it->first)) {
      ++it;
      continue;
    }
    if (it->first == musicVoice_) musicVoice_ = -1;
    it = voices_.erase(it);
  }
  // Chunks of clips that are gone and no longer sound on any channel.
  for (auto it = chunks_.begin(); it != chunks_.end();) {
    bool sounding = false;
    for (int c = 0; c < kChannels && !sounding; ++c)
      sounding = Mix_Playing(c) && Mix_GetChunk(c) == it->second->chunk;
    if (it->second->clip.expired() && !sounding) {
      Mix_FreeChunk(it->second->chunk);
      it = chunks_.erase(it);
    } else {
      ++it;
    }
  }
}

std::vector<AudioVoiceInfo> MixerAudioBackend::PlayingVoices() const {
  std::vector<AudioVoiceInfo> out;
  for (const auto& [id, v] : voices_)
    if (IsPlaying(id))
      out.push_back(AudioVoiceInfo{id, v->clip->name(), v->volume, Position(id), v->loop, v->music});
  return out;
}

void MixerAudioBackend::StopAll() {
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  // Chunks and the loaded music stay for reuse, and nextVoice_ is not reset, so an id from before
  // this call does not match a later voice.
  voices_.clear();
  musicVoice_ = -1;
  musicWaiting_ = false;
}
