/*
 * Keeps the process's one audio backend and moves its clock along with Time::unscaledTime. Opening
 * and closing both swap the backend through Replace, which counts the swap. The queries run Sync
 * first, so the backend's clock is current when it answers.
 */
#include "platform/audio/AudioDevice.h"

#include "platform/audio/MixerAudioBackend.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/core/ProcessState.h"
#include "platform/core/Time.h"

AudioDevice::AudioDevice() : backend_(std::make_unique<NullAudioBackend>()) {}

AudioDevice& AudioDevice::Get() {
  static AudioDevice device;
  return device;
}

// The old voices stop before their backend is destroyed. Setting clock_ to now keeps the new
// backend from being advanced by time that passed before it was in place.
void AudioDevice::Replace(std::unique_ptr<AudioBackend> backend) {
  backend_->StopAll();
  backend_ = std::move(backend);
  ++generation_;
  clock_ = Time::unscaledTime;
}

void AudioDevice::Sync() {
  const double now = Time::unscaledTime;
  // From 2.0 to 2.5 the backend moves on by 0.5 seconds.
  if (now > clock_) backend_->Advance(static_cast<float>(now - clock_));
  clock_ = now;
}

std::vector<AudioVoiceInfo> AudioDevice::PlayingVoices() {
  Sync();
  return backend_->PlayingVoices();
}

bool AudioDevice::Open() {
  AudioDevice& d = Get();
  // A real backend already in place is kept, so a second call does not cut off its voices.
  if (!d.isNull()) return true;
  auto mixer = MixerAudioBackend::Open();
  if (!mixer) return false;
  d.Replace(std::move(mixer));
  return true;
}

void AudioDevice::OpenNull() {
  Get().Replace(std::make_unique<NullAudioBackend>());
}

void AudioDevice::Close() {
  OpenNull();
}

bool AudioDevice::IsClipPlaying(const std::string& clipName) {
  for (const auto& v : PlayingVoices())
    if (v.clip == clipName) return true;
  return false;
}

namespace {
// A device opened by a test is closed again (the null device is where every process starts).
[[maybe_unused]] const bool kRegistered = ProcessState::Register(
    "AudioDevice", ProcessState::Lifetime::Process,
    [] {
      if (!AudioDevice::Get().isNull()) AudioDevice::OpenNull();
    },
    [] { return AudioDevice::Get().isNull(); });
}  // namespace
