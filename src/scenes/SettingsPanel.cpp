#include "scenes/SettingsPanel.h"

#include "menus/MenuKeyboard.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Text.h"
#include "scenes/UiWidgets.h"
#include "services/InGameAudioControl.h"
#include "services/SettingsMenu.h"

namespace {
constexpr std::string_view kSelf = "SettingsPanel";
using W = UiWidgets;

constexpr Color kOn = Color::FromHex(0x3fb56a);
constexpr Color kOff = Color::FromHex(0x4a5268);

// A switch row: the name on the left and an ON / OFF pill on the right; the whole row is the button.
// Returns the row's button object; `on` and `off` get the two indicators.
GameObject* SwitchRow(GameObject& card, const char* name, float y, const char* label, const char* glyph,
                      std::function<void()> onClick, GameObject*& on, GameObject*& off) {
  Button* row = W::Action(card, name, {0, y}, {560, 118}, "", false, std::move(onClick));
  W::Label(*row->gameObject(), "Glyph", {-226, 0}, {70, 70}, glyph, 46, W::kAccent, true);
  // 34 units: the longest name, "LESS MOTION", ends well clear of its switch.
  W::Label(*row->gameObject(), "Label", {-60, 0}, {240, 60}, label, 34, W::kText, true,
           Text::Alignment::Left);
  on = W::Rect(*row->gameObject(), "On", {190, 0}, {150, 70});
  on->AddComponent<Panel>(kOn, 35);
  W::Fill(*on, "Knob", {40, 0}, {56, 56}, W::kText, 28);
  W::Label(*on, "Text", {-28, 0}, {80, 50}, "ON", 30, W::kInk, true);
  off = W::Rect(*row->gameObject(), "Off", {190, 0}, {150, 70});
  off->AddComponent<Panel>(kOff, 35);
  W::Fill(*off, "Knob", {-40, 0}, {56, 56}, W::kMuted, 28);
  W::Label(*off, "Text", {28, 0}, {80, 50}, "OFF", 30, W::kText, true);
  return row->gameObject();
}
}  // namespace

GameObject* SettingsPanel::Build(GameObject& root, SettingsMenu& settings, MenuKeyboard& keys) {
  GameObject* panel = W::Screen(root, kPanel);
  W::Fill(*panel, "Shade", {0, 0}, {Canvas::kWidth, Canvas::kHeight}, Color(0.03f, 0.04f, 0.08f, 0.8f));
  Ref<SettingsMenu> ref(&settings);
  auto call = [ref](void (SettingsMenu::*handler)()) {
    return [ref, handler] {
      if (SettingsMenu* s = ref.get()) (s->*handler)();
    };
  };
  W::TitleBar(*panel, "SETTINGS", kBack, call(&SettingsMenu::Main_OnClick));

  GameObject* card = W::Rect(*panel, "Card", {0, -40}, {620, 1060});
  card->AddComponent<Panel>(W::kCard, 36);
  W::Label(*card, "AudioCaption", {-170, 470}, {240, 40}, "AUDIO", 26, W::kMuted, true,
           Text::Alignment::Left);
  GameObject *soundOn = nullptr, *soundOff = nullptr, *musicOn = nullptr, *musicOff = nullptr;
  SwitchRow(*card, kSound, 380, "SOUND", "\xE2\x99\xAA", call(&SettingsMenu::ChangeSoundState), soundOn,
            soundOff);
  SwitchRow(*card, kMusic, 255, "MUSIC", "\xE2\x99\xAB", call(&SettingsMenu::ChangeMusicState), musicOn,
            musicOff);
  // Added to the pause panel's indicators (built before this panel).
  settings.imgSoundOn.emplace_back(soundOn);
  settings.imgSoundOff.emplace_back(soundOff);
  settings.MusicOn.emplace_back(musicOn);
  settings.MusicOff.emplace_back(musicOff);
  GameObject *hapticsOn = nullptr, *hapticsOff = nullptr;
  SwitchRow(*card, kHaptics, 130, "VIBRATION", "\xE2\x89\x8B", call(&SettingsMenu::ChangeHapticsState),
            hapticsOn, hapticsOff);
  settings.HapticsOn.emplace_back(hapticsOn);
  settings.HapticsOff.emplace_back(hapticsOff);

  GameObject *calmOn = nullptr, *calmOff = nullptr;
  SwitchRow(*card, kReducedMotion, 5, "LESS MOTION", "\xE2\x89\x88", call(&SettingsMenu::ChangeReducedMotion),
            calmOn, calmOff);
  W::Label(*card, "CalmNote", {0, -69}, {560, 30}, "no shake, slow motion or flashes", 22, W::kMuted);
  settings.ReducedMotionOn.emplace_back(calmOn);
  settings.ReducedMotionOff.emplace_back(calmOff);

  W::Fill(*card, "Rule", {0, -105}, {540, 3}, Color::FromHex(0x2d3549));
  W::Label(*card, "ServiceCaption", {-170, -145}, {240, 40}, "PLAYER", 26, W::kMuted, true,
           Text::Alignment::Left);
  settings.txtGoogleLog = W::Label(*card, "txtGoogleLog", {0, -189}, {560, 40},
                                   "local games service and leaderboard", 24, W::kMuted);
  Button* signOut =
      W::Action(*card, kSignOut, {0, -277}, {560, 100}, "SIGN OUT", false, call(&SettingsMenu::LogInOut), 36);
  settings.GoogleLogIn = signOut;
  W::Action(*card, kRate, {0, -405}, {560, 100}, "RATE FLOORSHOT  \xE2\x98\x85", true,
            call(&SettingsMenu::GiveRate), 36);

  // The players the switches act on: the sound player's effect players and its music player.
  if (InGameAudioControl* audio = InGameAudioControl::Require(kSelf)) {
    settings.Sounds.clear();
    for (const Ref<AudioSource>& source : audio->source)
      if (AudioSource* s = source.get()) settings.Sounds.emplace_back(s->gameObject());
    settings.Music = audio->MusicSource;
    // Switched now as well as when first active, so music that is off does not start for a moment.
    settings.ApplyStored();
  }
  keys.SetKeys(panel, {kBack}, {kBack});
  return panel;
}
