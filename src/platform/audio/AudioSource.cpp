/*
 * Plays one main voice and a list of one-shots on the shared AudioDevice, keeping for each the
 * voice id and the generation it was made in. An id is used only after VoiceAlive has accepted it,
 * which also brings the device clock up to date. Update then pushes volume and mute changes to the
 * living voices and drops finished one-shots, while disabling or destroying the source stops them
 * all.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/audio/AudioDevice.h"

AudioSource::AudioSource(std::shared_ptr<const AudioClip> clip_, float volume_, bool loop_)
    : clip(std::move(clip_)), volume(volume_), loop(loop_) {}

bool AudioSource::Usable() const {
  return isActiveAndEnabled();
}

bool AudioSource::VoiceAlive(int voice, unsigned generation) const {
  AudioDevice& device = AudioDevice::Get();
  device.Sync();
  // The generation is compared before the backend is asked, because after a swap the same number
  // may belong to another player's voice.
  return voice >= 0 && generation == device.generation() && device.backend().IsPlaying(voice);
}

float AudioSource::EffectiveVolume(float scale) const {
  // Volume is clamped before it is scaled, so volume 2 with scale 0.5 gives 0.5, not 1. The outer
  // clamp caps cases such as 0.8 with scale 2.
  return mute ? 0.0f : std::clamp(std::clamp(volume, 0.0f, 1.0f) * std::max(0.0f, scale), 0.0f, 1.0f);
}

void AudioSource::OnEnable() {
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
  Stop();
}

void AudioSource::OnDestroy() {
  Stop();
}

void AudioSource::Play() {
  if (!Usable()) return;
  AudioDevice& device = AudioDevice::Get();
  device.Sync();  // a voice starts at the current time, not at the last query
  if (VoiceAlive(voice_, voiceGeneration_)) device.backend().Stop(voice_);
  voice_ = -1;
  if (!clip) return;
  voice_ = device.backend().Play(clip, EffectiveVolume(1), loop, isMusic, pendingTime_);
  voiceGeneration_ = device.generation();
  // A start position serves one Play only; the next one begins at 0 unless SetTime is called again
  // while stopped.
  pendingTime_ = 0;
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale) {
  if (!Usable() || !oneShot) return;
  AudioDevice& device = AudioDevice::Get();
  device.Sync();
  Tidy();
  int voice = device.backend().Play(oneShot, EffectiveVolume(volumeScale), false, false, 0);
  if (voice >= 0) oneShots_.push_back(OneShot{voice, volumeScale, device.generation()});
}

void AudioSource::Stop() {
  AudioDevice& device = AudioDevice::Get();
  if (VoiceAlive(voice_, voiceGeneration_)) device.backend().Stop(voice_);
  // pendingTime_ is left alone, so a position set while stopped survives a further Stop.
  voice_ = -1;
  for (const auto& s : oneShots_)
    if (VoiceAlive(s.voice, s.generation)) device.backend().Stop(s.voice);
  oneShots_.clear();
}

bool AudioSource::isPlaying() const {
  if (VoiceAlive(voice_, voiceGeneration_)) return true;
  return std::any_of(oneShots_.begin(), oneShots_.end(),
                     [&](const OneShot& s) { return VoiceAlive(s.voice, s.generation); });
}

float AudioSource::time() const {
  if (VoiceAlive(voice_, voiceGeneration_)) return AudioDevice::Get().backend().Position(voice_);
  return pendingTime_;
}

void AudioSource::SetTime(float seconds) {
  // Without a clip the length is 0, which forces the stored position to 0.
  float length = clip ? clip->length() : 0.0f;
  float at = std::clamp(seconds, 0.0f, length);
  if (VoiceAlive(voice_, voiceGeneration_))
    AudioDevice::Get().backend().SetPosition(voice_, at);
  else
    pendingTime_ = at;
}

void AudioSource::Tidy() {
  std::erase_if(oneShots_, [&](const OneShot& s) { return !VoiceAlive(s.voice, s.generation); });
}

void AudioSource::Update() {
  // Volume and mute may change while sounds play; the backend skips unchanged values.
  AudioBackend& backend = AudioDevice::Get().backend();
  if (VoiceAlive(voice_, voiceGeneration_)) backend.SetVolume(voice_, EffectiveVolume(1));
  Tidy();
  for (const auto& s : oneShots_) backend.SetVolume(s.voice, EffectiveVolume(s.scale));
}
