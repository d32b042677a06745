#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"

AudioClip::AudioClip(std::string name, int channels, std::vector<float> samples)
    : name_(std::move(name)), channels_(channels), samples_(std::move(samples)) {
  if (channels_ != 1 && channels_ != 2) {
    Log::Warning("AudioClip '" + name_ + "': " + std::to_string(channels) + " channels, treated as mono");
    channels_ = 1;
  }
  samples_.resize(samples_.size() - samples_.size() % static_cast<size_t>(channels_));
  for (float& s : samples_) s = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
}

std::shared_ptr<AudioClip> AudioClip::FromInt16(std::string name, int channels,
                                                const std::vector<int16_t>& samples) {
  std::vector<float> f(samples.size());
  for (size_t i = 0; i < samples.size(); ++i) f[i] = static_cast<float>(samples[i]) / 32768.0f;
  return std::make_shared<AudioClip>(std::move(name), channels, std::move(f));
}

float AudioClip::Peak() const {
  float peak = 0;
  for (float s : samples_) peak = std::max(peak, std::fabs(s));
  return peak;
}

float AudioClip::Rms() const {
  if (samples_.empty()) return 0;
  double sum = 0;
  for (float s : samples_) sum += static_cast<double>(s) * s;
  return static_cast<float>(std::sqrt(sum / static_cast<double>(samples_.size())));
}

std::vector<int16_t> AudioClip::ToInt16() const {
  std::vector<int16_t> out(samples_.size());
  for (size_t i = 0; i < samples_.size(); ++i)
    out[i] = static_cast<int16_t>(std::lround(std::clamp(samples_[i] * 32767.0f, -32768.0f, 32767.0f)));
  return out;
}

std::vector<uint8_t> AudioClip::ToWav() const {
  const std::vector<int16_t> pcm = ToInt16();
  const uint32_t dataBytes = static_cast<uint32_t>(pcm.size() * 2);
  const uint32_t channels = static_cast<uint32_t>(channels_);
  const uint32_t byteRate = kSampleRate * channels * 2;
  std::vector<uint8_t> out(44 + static_cast<size_t>(dataBytes));
  size_t at = 0;
  auto text = [&](const char* s) {
    for (int i = 0; i < 4; ++i) out[at++] = static_cast<uint8_t>(s[i]);
  };
  auto u32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at++] = static_cast<uint8_t>(v >> (8 * i));
  };
  auto u16 = [&](uint32_t v) {
    out[at++] = static_cast<uint8_t>(v);
    out[at++] = static_cast<uint8_t>(v >> 8);
  };
  text("RIFF");
  u32(36 + dataBytes);
  text("WAVE");
  text("fmt ");
  u32(16);
  u16(1);  // PCM
  u16(channels);
  u32(kSampleRate);
  u32(byteRate);
  u16(channels * 2);  // block align
  u16(16);            // bits per sample
  text("data");
  u32(dataBytes);
  for (int16_t s : pcm) u16(static_cast<uint16_t>(s));
  return out;
}
