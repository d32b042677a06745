#pragma once

#include <array>
#include <memory>

#include "platform/audio/AudioClip.h"

class GameObject;
class InGameAudioControl;

// The game's sounds, synthesised once per process (no sample files ship), and the authored players of
// the sound manager: three effect players and the music player, each on a child object of its own.
class Sounds {
 public:
  using Clip = std::shared_ptr<const AudioClip>;

  struct Bank {
    std::array<Clip, 4> WalkAnim;    // 0..2 enemies' footsteps, 3 the player's
    std::array<Clip, 4> BossSounds;  // 1 is the boss's hurt sound
    Clip ArmorHit, ArmorBreak, BodyHit, HeadHit, Coin, Reload, BossSpin, BossLand;
    Clip MarketPageChange, OutfitWear, GunSelect, DeadListFinish, NormalButtonClick;
    Clip Music;  // the two-part track: menu until 20.5 s, game from 21.5 s
  };

  // Names of the player objects made by Author, in order (the settings screen switches the first three).
  static constexpr std::array<const char*, 3> kEffectPlayerNames{"SoundEffect_1", "SoundEffect_2",
                                                                 "SoundEffect_3"};
  static constexpr const char* kMusicPlayerName = "Music";

  // Made on first use and shared from then on.
  static const Bank& Get();
  // Starts making the bank on a thread of its own (once), so that the program's start-up goes on
  // meanwhile; Get then waits only for what is left. Where no thread can be started, Get makes it.
  // musicHeard false (a headless run, where nothing plays it): the music track is synthesised only if
  // its samples are ever read; its length is there all the same.
  static void PrepareInBackground(bool musicHeard = true);
  // Gives `audio` every clip, and three effect players and a looping music player (which starts by
  // itself) on new children of its object. Returns the music player's object.
  static GameObject* Author(InGameAudioControl& audio);
};
