#pragma once

class GameObject;
class MenuKeyboard;
class SettingsMenu;

// The settings panel ("Menu_Settings"): sound and music switches with their ON / OFF indicators
// ("btnSound", "btnMusic"), the vibration switch ("btnHaptics"), the games service's sign-out ("btnSignOut"),
// rating ("btnRate") and back
// ("btnSettingsBack", also Esc). The switches act on the scene's InGameAudioControl players.
class SettingsPanel {
 public:
  static constexpr const char* kPanel = "Menu_Settings";
  static constexpr const char* kBack = "btnSettingsBack";
  static constexpr const char* kSound = "btnSound";
  static constexpr const char* kMusic = "btnMusic";
  static constexpr const char* kHaptics = "btnHaptics";
  static constexpr const char* kReducedMotion = "btnReducedMotion";
  static constexpr const char* kSignOut = "btnSignOut";
  static constexpr const char* kRate = "btnRate";

  static GameObject* Build(GameObject& root, SettingsMenu& settings, MenuKeyboard& keys);
};
