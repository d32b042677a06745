/*
 * Simulates playback with nothing but a map of voices and their positions. A voice exists in the
 * map exactly as long as it counts as playing, so Stop, a replaced music voice and a clip that has
 * run out all come down to erasing an entry. Time moves only through Advance.
 */
#include "platform/audio/NullAudioBackend.h"

#include <algorithm>
#include <cmath>

int NullAudioBackend::Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop, bool music,
                           float startSeconds) {
  if (!clip) return -1;
  // Starting music replaces the former music voice, as on the mixer; effects are untouched.
  if (music) std::erase_if(voices_, [](const auto& entry) { return entry.second.music; });
  const int id = nextVoice_++;
  double start = std::clamp(static_cast<double>(startSeconds), 0.0, static_cast<double>(clip->length()));
  voices_[id] = Voice{clip, std::clamp(volume, 0.0f, 1.0f), loop, music, start};
  return id;
}

void NullAudioBackend::Stop(int voice) {
  voices_.erase(voice);
}

bool NullAudioBackend::IsPlaying(int voice) const {
  return voices_.count(voice) > 0;
}

float NullAudioBackend::Position(int voice) const {
  auto it = voices_.find(voice);
  return it == voices_.end() ? 0.0f : static_cast<float>(it->second.position);
}

void NullAudioBackend::SetPosition(int voice, float seconds) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  it->second.position =
      std::clamp(static_cast<double>(seconds), 0.0, static_cast<double>(it->second.clip->length()));
}

void NullAudioBackend::SetVolume(int voice, float volume) {
  auto it = voices_.find(voice);
  if (it != voices_.end()) it->second.volume = std::clamp(volume, 0.0f, 1.0f);
}

void NullAudioBackend::Advance(float seconds) {
  // Written as a negation so that NaN is turned away along with zero and negative steps.
  if (!(seconds > 0)) return;
  for (auto it = voices_.begin(); it != voices_.end();) {
    Voice& v = it->second;
    const double length = v.clip->length();
    v.position += seconds;
    if (v.position < length) {
      ++it;
    } else if (v.loop && length > 0) {
      // A 2 s loop at 1.5 s advanced by 3 s reaches 4.5 and wraps to 0.5. The length test above
      // keeps fmod from dividing by zero, so an empty looping clip is erased instead.
      v.position = std::fmod(v.position, length);
      ++it;
    } else {
      it = voices_.erase(it);  // a clip that does not loop ends when its length has passed
    }
  }
}

std::vector<AudioVoiceInfo> NullAudioBackend::PlayingVoices() const {
  std::vector<AudioVoiceInfo> out;
  for (const auto& [id, v] : voices_)
    out.push_back(
        AudioVoiceInfo{id, v.clip->name(), v.volume, static_cast<float>(v.position), v.loop, v.music});
  return out;
}

void NullAudioBackend::StopAll() {
  voices_.clear();
}
