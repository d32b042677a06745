/*
 * Keeps the player's switches for sound, music, haptics and reduced motion in PlayerPrefs and
 * brings the screen and the players in line with them. Each switch follows the same path: store
 * the new value, apply it, then play the click. Applying sets the on and off images as opposites
 * and, except for reduced motion, enables or disables what the switch controls. Start applies all
 * the stored values once. The other buttons hand over to the leaderboard, dialog and menu
 * components.
 */
#include "services/SettingsMenu.h"

#include "menus/MenuSounds.h"
#include "menus/MenuTransition.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/ProcessState.h"
#include "platform/services/Haptics.h"
#include "platform/storage/PlayerPrefs.h"
#include "services/LeaderboardsManager.h"
#include "services/NativeDialogs.h"

namespace {
constexpr std::string_view kSelf = "SettingsMenu";

void SetShown(const Ref<GameObject>& object, bool shown) {
  if (GameObject* o = object.get()) o->SetActive(shown);
}
}  // namespace

void SettingsMenu::Start() {
  ApplyStored();
}

void SettingsMenu::ApplyStored() {
  // Sound and music count as on until the player has stored something else.
  SoundState = PlayerPrefs::GetInt(PREF_SOUND, 1);
  MusicState = PlayerPrefs::GetInt(PREF_MUSIC, 1);
  SetSoundState(SoundState > 0);
  SetMusic();
  ShowReducedMotion();
  SetHaptics();
}

void SettingsMenu::SetSoundState(bool state) {
  for (const Ref<GameObject>& o : imgSoundOff) SetShown(o, !state);
  for (const Ref<GameObject>& o : imgSoundOn) SetShown(o, state);
  // Entries that are empty or have no AudioSource are passed over.
  for (const Ref<GameObject>& o : Sounds)
    if (GameObject* object = o.get())
      if (auto* player = object->GetComponent<AudioSource>()) player->SetEnabled(state);
}

void SettingsMenu::SetMusic() {
  // Reads the preference itself, so a caller has to store the new value before calling this.
  const bool on = int2bool(PlayerPrefs::GetInt(PREF_MUSIC, 1));
  for (const Ref<GameObject>& o : MusicOn) SetShown(o, on);
  for (const Ref<GameObject>& o : MusicOff) SetShown(o, !on);
  if (AudioSource* player = Music.get()) player->SetEnabled(on);
}

void SettingsMenu::SetHaptics() {
  const bool on = int2bool(PlayerPrefs::GetInt(PREF_HAPTICS, 1));
  for (const Ref<GameObject>& o : HapticsOn) SetShown(o, on);
  for (const Ref<GameObject>& o : HapticsOff) SetShown(o, !on);
  Haptics::SetEnabled(on);
}

void SettingsMenu::ChangeHapticsState() {
  // Flips the stored value. With nothing stored the default is 1, so the first press stores 0 and
  // turns haptics off.
  PlayerPrefs::SetInt(PREF_HAPTICS, bool2int(!int2bool(PlayerPrefs::GetInt(PREF_HAPTICS, 1))));
  SetHaptics();
  MenuSounds::PlayClick();
  // Has to follow SetHaptics, so that the pulse meets the new setting and not the old one.
  Haptics::Pulse(Haptics::kHeadshot);  // switched on: the player feels it at once
}

void SettingsMenu::ChangeSoundState() {
  // Flips the static copy instead of reading the preference again, so it relies on ApplyStored
  // having loaded it: 1 becomes 0, anything else becomes 1.
  SoundState = SoundState == 1 ? 0 : 1;
  PlayerPrefs::SetInt(PREF_SOUND, SoundState);
  SetSoundState(SoundState > 0);
  MenuSounds::PlayClick();
}

void SettingsMenu::ChangeMusicState() {
  PlayerPrefs::SetInt(PREF_MUSIC, bool2int(!int2bool(PlayerPrefs::GetInt(PREF_MUSIC, 1))));
  SetMusic();
  MenuSounds::PlayClick();
}

void SettingsMenu::ChangeReducedMotion() {
  // The default here is 0, unlike the other switches, so the first press turns reduced motion on.
  PlayerPrefs::SetInt(PREF_REDUCED_MOTION, bool2int(!int2bool(PlayerPrefs::GetInt(PREF_REDUCED_MOTION, 0))));
  ShowReducedMotion();
  MenuSounds::PlayClick();
}

void SettingsMenu::ShowReducedMotion() {
  const bool on = int2bool(PlayerPrefs::GetInt(PREF_REDUCED_MOTION, 0));
  for (const Ref<GameObject>& o : ReducedMotionOn) SetShown(o, on);
  for (const Ref<GameObject>& o : ReducedMotionOff) SetShown(o, !on);
}

void SettingsMenu::LogInOut() {
  // Only ever signs out; when nobody is signed in, SignOut tells the player so. Signing in belongs
  // to the leaderboard button.
  if (LeaderboardsManager* leaderboards = LeaderboardsManager::Require(kSelf)) leaderboards->SignOut();
  MenuSounds::PlayClick();
}

void SettingsMenu::GiveRate() {
  if (NativeDialogs* dialogs = NativeDialogs::Require(kSelf)) dialogs->GiveRate();
  MenuSounds::PlayClick();
}

void SettingsMenu::Main_OnClick() {
  if (MenuTransition* menus = MenuTransition::Require(kSelf)) menus->Activate(menus->Menu_Main);
  MenuSounds::PlayClick();
}

namespace {
// SoundState and MusicState are static and outlive any one menu, so they are registered with a
// function that puts both back to 1 and another that checks they are 1. The constant exists only
// to make the registration run during static initialisation.
[[maybe_unused]] const bool kRegistered = ProcessState::Register(
    "SettingsMenu::SoundState and MusicState", ProcessState::Lifetime::Run,
    [] { SettingsMenu::SoundState = SettingsMenu::MusicState = 1; },
    [] { return SettingsMenu::SoundState == 1 && SettingsMenu::MusicState == 1; });
}  // namespace
