/*
 * Holds a sound's samples and turns them into levels, 16-bit PCM or a WAV image in memory. The
 * samples come with the constructor or, through Later, from a future kept in pending_. Readers get
 * them by way of samples(), which on first use waits for that future, fits the result and lets the
 * future go, so even a const clip changes inside once. Name, channels and frame count do not wait.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <system_error>
#include <thread>

#include "platform/core/Log.h"
#include "platform/core/Threads.h"

AudioClip::AudioClip(std::string name, int channels, std::vector<float> samples)
    : name_(std::move(name)), channels_(channels) {
  if (channels_ != 1 && channels_ != 2) {
    Log::Warning("AudioClip '" + name_ + "': " + std::to_string(channels) + " channels, treated as mono");
    channels_ = 1;
  }
  // Five stereo samples become four, which is two frames. channels_ has to be corrected first,
  // since it divides here.
  samples.resize(samples.size() - samples.size() % static_cast<size_t>(channels_));
  frames_ = samples.size() / static_cast<size_t>(channels_);
  Fit(std::move(samples));
}

void AudioClip::Fit(std::vector<float> samples) const {
  samples.resize(frames_ * static_cast<size_t>(channels_));
  // Clamping alone would let NaN through, so values that are not finite become silence.
  for (float& s : samples) s = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
  samples_ = std::move(samples);
}

std::shared_ptr<AudioClip> AudioClip::Later(std::string name, int channels, size_t frames,
                                            std::function<std::vector<float>()> make, bool onThread) {
  auto clip = std::make_shared<AudioClip>(std::move(name), channels, std::vector<float>{});
  // Replaces the constructor's 0, so length() is right before any sample exists and Fit knows the
  // size to reach.
  clip->frames_ = frames;
  // Detached, so a program that ends before the samples are done does not wait for them: the thread
  // touches nothing but its own task.
  std::packaged_task<std::vector<float>()> task(make);
  // The task holds a copy of make, which leaves the original for the deferred fallback below.
  std::shared_future<std::vector<float>> result = task.get_future().share();
  bool started = false;
  if (onThread && Threads::Available()) {
    try {
      std::thread(std::move(task)).detach();
      started = true;
    } catch (const std::system_error&) {
    }
  }
  // No threads here (the browser build, or none to be had): made on first use instead.
  if (!started) result = std::async(std::launch::deferred, std::move(make)).share();
  clip->pending_ = std::move(result);
  return clip;
}

const std::vector<float>& AudioClip::samples() const {
  if (pending_.valid()) {
    // get() refers into the shared state, so the samples are copied out before pending_ lets go of
    // it.
    std::vector<float> made = pending_.get();
    pending_ = {};
    Fit(std::move(made));
  }
  return samples_;
}

bool AudioClip::ready() const {
  return !pending_.valid() || pending_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

// A deferred future reports neither ready nor timeout, so for a clip made on first use both
// ready() and this are false until then.
bool AudioClip::beingMade() const {
  return pending_.valid() && pending_.wait_for(std::chrono::seconds(0)) == std::future_status::timeout;
}

std::shared_ptr<AudioClip> AudioClip::FromInt16(std::string name, int channels,
                                                const std::vector<int16_t>& samples) {
  std::vector<float> f(samples.size());
  for (size_t i = 0; i < samples.size(); ++i) f[i] = static_cast<float>(samples[i]) / 32768.0f;
  return std::make_shared<AudioClip>(std::move(name), channels, std::move(f));
}

float AudioClip::Peak() const {
  float peak = 0;
  for (float s : samples()) peak = std::max(peak, std::fabs(s));
  return peak;
}

float AudioClip::Rms() const {
  // This call also fills samples_, which the loop then reads directly; an empty clip returns
  // before the division by zero.
  if (samples().empty()) return 0;
  double sum = 0;
  for (float s : samples_) sum += static_cast<double>(s) * s;
  return static_cast<float>(std::sqrt(sum / static_cast<double>(samples_.size())));
}

// Scales by 32767 where FromInt16 divides by 32768, so -32768 comes back as -32767.
std::vector<int16_t> AudioClip::ToInt16() const {
  std::vector<int16_t> out(samples().size());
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
  // The file size less the 8 bytes up to the end of this field: 8 data bytes make a 52-byte file
  // and 44 here.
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
