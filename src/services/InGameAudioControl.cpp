/*
 * Puts each sound effect on the first idle player and steers the music track. PlayWalk passes
 * volume 0 to PlayAudio, which then takes the level from GetVolume. Null clips and empty slots are
 * skipped, so callers need not test for them.
 */
#include "services/InGameAudioControl.h"

#include <algorithm>

void InGameAudioControl::Awake() {
  RegisterInstance();
}

void InGameAudioControl::OnDestroy() {
  ClearInstance();
}

void InGameAudioControl::PlayAudio(const AudioClipRef& clip, float volume) {
  if (!clip) return;  // an unauthored clip: nothing to hear, and no player is taken
  if (volume == 0) volume = GetVolume(clip);
  for (const Ref<AudioSource>& slot : source) {
    AudioSource* player = slot.get();
    if (player == nullptr || player->isPlaying()) continue;
    player->clip = clip;
    player->volume = volume;
    player->PlayOneShot(clip);
    return;
  }
}

float InGameAudioControl::GetVolume(const AudioClipRef& clip) const {
  if (!clip) return 0.25f;
  if (std::find(WalkAnim.begin(), WalkAnim.end(), clip) != WalkAnim.end()) return 0.1f;
  // The clip is not null from here on, so a clip field left unset cannot match it.
  if (clip == ArmorHit) return 0.2f;
  if (clip == BodyHit || clip == HeadHit) return 0.3f;
  if (clip == BossSpin) return 0.6f;
  if (clip == DeadListFinish) return 0.5f;
  return 0.25f;
}

void InGameAudioControl::PlayWalk(int id) {
  if (id < 0 || id >= static_cast<int>(WalkAnim.size())) return;
  PlayAudio(WalkAnim[static_cast<size_t>(id)], 0);
}

void InGameAudioControl::StartMusicGame() {
  if (!MusicSource) return;
  const float at = MusicSource->time();
  // Both bounds are exclusive: a track at 12 s jumps to 21.5 s, while one at 5 s or exactly 20.5 s
  // plays on.
  if (at > kMenuJumpFrom && at < kMenuJumpTo) MusicSource->SetTime(kGamePartStart);
}

void InGameAudioControl::SetMusic(const AudioClipRef& clip) {
  if (!MusicSource) return;
  MusicSource->clip = clip;
  MusicSource->Play();
}

void InGameAudioControl::Reset() {
  StopAllSequences();
}
