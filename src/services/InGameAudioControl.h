#pragma once

#include <array>
#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SingleInstance.h"

using AudioClipRef = std::shared_ptr<const AudioClip>;

// The game's one sound player. Every sound effect goes through PlayAudio onto a small pool of effect
// players; a sound for which no player is free is dropped. The music player plays one long track: a menu
// part until 20.5 s and a game part from 21.5 s, which StartMusicGame jumps to when a run starts.
// The players and clips are authored (src/scenes/Sounds); a slot left empty simply plays nothing.
class InGameAudioControl : public Component, public SingleInstance<InGameAudioControl> {
 public:
  // Effect players, tried in order.
  std::array<Ref<AudioSource>, 3> source{};
  Ref<AudioSource> MusicSource;

  // Footsteps: 0 to 2 for enemies, 3 for the player.
  std::array<AudioClipRef, 4> WalkAnim{};
  // Entry 1 is the boss's hurt sound; the others are not played.
  std::array<AudioClipRef, 4> BossSounds{};
  AudioClipRef ArmorHit;
  AudioClipRef ArmorBreak;
  AudioClipRef BodyHit;
  AudioClipRef HeadHit;
  AudioClipRef Coin;
  AudioClipRef Reload;
  AudioClipRef BossSpin;
  AudioClipRef BossLand;
  AudioClipRef MarketPageChange;
  AudioClipRef OutfitWear;
  AudioClipRef GunSelect;
  AudioClipRef DeadListFinish;
  AudioClipRef NormalButtonClick;

  // Music positions, seconds: a run started inside (kMenuJumpFrom, kMenuJumpTo) jumps to kGamePartStart.
  static constexpr float kMenuJumpFrom = 7.5f;
  static constexpr float kMenuJumpTo = 20.5f;
  static constexpr float kGamePartStart = 21.5f;

  // Plays `clip` once on the first effect player that is not playing. A volume of exactly 0 means the
  // clip's default volume (GetVolume); any other value is used as given. No free player: dropped.
  void PlayAudio(const AudioClipRef& clip, float volume);
  // Default volume of a clip, 0..1.
  float GetVolume(const AudioClipRef& clip) const;
  // Footstep clip `id` at its default volume (an id outside WalkAnim plays nothing).
  void PlayWalk(int id);
  // A run starts: a track in its menu part moves on to the game part.
  void StartMusicGame();
  // Makes `clip` the music and starts it.
  void SetMusic(const AudioClipRef& clip);
  void Reset();
  bool int2bool(int value) const { return value != 0; }

 protected:
  void Awake() override;
  void OnDestroy() override;
};
