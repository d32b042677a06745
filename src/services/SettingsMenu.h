#pragma once

#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class AudioSource;
class Button;
class Text;

// The settings screen's controller: the sound, music and vibration switches, stored and in force from the
// start of the game (it sits with the menus' controllers, which are active from the start), and the buttons
// for signing out of the games service, rating the game and going back.
//
// Sound off disables the effect players, so every effect falls silent while the music follows its own
// switch; music off disables the music player.
class SettingsMenu : public Component {
 public:
  static constexpr std::string_view PREF_MUSIC = "PREF_MUSIC";
  static constexpr std::string_view PREF_SOUND = "PREF_SOUND";
  static constexpr std::string_view PREF_HAPTICS = "PREF_HAPTICS";
  // 1: no camera shake, hit-stop, slow motion or white flashes (GameFeel, HitFlash); default 0.
  static constexpr std::string_view PREF_REDUCED_MOTION = "PREF_REDUCED_MOTION";

  std::vector<Ref<GameObject>> imgSoundOff;  // shown while sound is off
  std::vector<Ref<GameObject>> imgSoundOn;   // shown while sound is on
  std::vector<Ref<GameObject>> Sounds;       // objects whose audio players follow the sound switch
  static inline int SoundState = 1;          // 1 on, 0 off
  static inline int MusicState = 1;          // the stored music switch as read when first active
  Ref<AudioSource> Music;
  std::vector<Ref<GameObject>> MusicOn;           // shown while music is on (the settings and pause panels)
  std::vector<Ref<GameObject>> MusicOff;          // shown while music is off
  std::vector<Ref<GameObject>> ReducedMotionOn;   // shown while motion is reduced
  std::vector<Ref<GameObject>> ReducedMotionOff;  // shown while it is not
  std::vector<Ref<GameObject>> HapticsOn;         // shown while vibration is on
  std::vector<Ref<GameObject>> HapticsOff;        // shown while vibration is off
  Ref<Button> GoogleLogIn;                        // not read
  Ref<Text> txtGoogleLog;                         // not read

  void ChangeSoundState();
  void ChangeMusicState();
  // Vibration on a headshot, a hit taken and a boss's death (Haptics), on or off.
  void ChangeHapticsState();
  void ChangeReducedMotion();
  // Signs out of the games service.
  void LogInOut();
  void GiveRate();
  // Back to the main panel.
  void Main_OnClick();

  // Applies the stored switches (what happens when first active).
  void ApplyStored();

 protected:
  void Start() override;
  void SetSoundState(bool state);
  void SetMusic();
  void SetHaptics();
  void ShowReducedMotion();

 private:
  static bool int2bool(int i) { return i > 0; }
  static int bool2int(bool b) { return b ? 1 : 0; }
};
