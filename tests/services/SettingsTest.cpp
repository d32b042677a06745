#include <gtest/gtest.h>

#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
#include "scenes/MenuPanels.h"
#include "scenes/SettingsPanel.h"
#include "services/InGameAudioControl.h"
#include "support/LaunchedGame.h"

namespace {

// What the null backend plays now: effects and music apart.
struct Heard {
  int effects = 0;
  bool music = false;
};
Heard Listen() {
  Heard heard;
  for (const AudioVoiceInfo& v : AudioDevice::Get().PlayingVoices()) {
    if (v.music)
      heard.music = true;
    else
      ++heard.effects;
  }
  return heard;
}

struct NullAudio {
  NullAudio() { AudioDevice::OpenNull(); }
  ~NullAudio() { AudioDevice::Close(); }
};

void PlayAnEffect() {
  InGameAudioControl* audio = InGameAudioControl::instance;
  audio->PlayAudio(audio->HeadHit, 0);
}

TEST(Settings, TheSwitchesAreStoredAndHoldAcrossRestartsWithSoundOffSilencingOnlyTheEffects) {
  NullAudio device;
  GameDataDir dir("settings_switches");
  {
    LaunchedGame g(dir);
    EXPECT_TRUE(Listen().music);
    PlayAnEffect();
    EXPECT_EQ(Listen().effects, 1);
    ASSERT_TRUE(g.ui().Click(MenuPanels::kSettings));
    EXPECT_TRUE(g.Find(SettingsPanel::kSound)->transform().Find("On")->gameObject().activeInHierarchy());
    ASSERT_TRUE(g.ui().Click(SettingsPanel::kSound));
    EXPECT_EQ(PlayerPrefs::GetInt("PREF_SOUND", -1), 0);
    g.t.StepFrames(1);
    PlayAnEffect();
    EXPECT_EQ(Listen().effects, 0);  // every effect player is off, the music plays on
    EXPECT_TRUE(Listen().music);
  }
  {
    // Sound stays off after a restart; the music follows its own switch, which goes off now.
    LaunchedGame g(dir);
    PlayAnEffect();
    EXPECT_EQ(Listen().effects, 0);
    EXPECT_TRUE(Listen().music);
    ASSERT_TRUE(g.ui().Click(MenuPanels::kSettings));
    GameObject* sound = g.Find(SettingsPanel::kSound);
    EXPECT_FALSE(sound->transform().Find("On")->gameObject().activeSelf());
    EXPECT_TRUE(sound->transform().Find("Off")->gameObject().activeSelf());
    ASSERT_TRUE(g.ui().Click(SettingsPanel::kMusic));
    EXPECT_EQ(PlayerPrefs::GetInt("PREF_MUSIC", -1), 0);
    EXPECT_FALSE(Listen().music);
    ASSERT_TRUE(g.ui().Click(SettingsPanel::kSound));
    PlayAnEffect();
    EXPECT_EQ(Listen().effects, 2);  // the switch's own click, then the effect
  }
  {
    // Music that is off stays off from the first frame of the game on, also once a run starts.
    LaunchedGame g(dir);
    EXPECT_FALSE(Listen().music);
    ASSERT_TRUE(g.ui().Click(MenuPanels::kPlay));
    g.t.StepFrames(30);
    EXPECT_FALSE(Listen().music);
    EXPECT_FALSE(InGameAudioControl::instance->MusicSource->isPlaying());
  }
  {
    LaunchedGame g(dir);
    ASSERT_TRUE(g.ui().Click(MenuPanels::kSettings));
    ASSERT_TRUE(g.ui().Click(SettingsPanel::kMusic));
    EXPECT_TRUE(Listen().music);
    GameObject* music = g.Find(SettingsPanel::kMusic);
    EXPECT_TRUE(music->transform().Find("On")->gameObject().activeSelf());
    g.Tap("Escape");
    EXPECT_TRUE(g.Shown("btnPlay"));
  }
}

// The On or Off mark below a switch button is shown.
bool Marked(LaunchedGame& g, const char* button, const char* mark) {
  GameObject* b = g.Find(button);
  return b && b->transform().Find(mark)->gameObject().activeSelf();
}

TEST(Settings, ThePausePanelSwitchesSoundAndMusicAsTheSettingsPanelDoesAndBothShowIt) {
  NullAudio device;
  GameDataDir dir("settings_pause");
  LaunchedGame g(dir);
  ASSERT_TRUE(g.ui().Click(MenuPanels::kPlay));
  g.t.StepFrames(60);
  ASSERT_TRUE(g.ui().Click("btnPause"));
  EXPECT_TRUE(Marked(g, MenuPanels::kPauseSound, "On"));
  EXPECT_TRUE(Marked(g, MenuPanels::kPauseMusic, "On"));
  ASSERT_TRUE(g.ui().Click(MenuPanels::kPauseMusic));
  EXPECT_EQ(PlayerPrefs::GetInt("PREF_MUSIC", -1), 0);
  EXPECT_FALSE(Listen().music);
  ASSERT_TRUE(g.ui().Click(MenuPanels::kPauseSound));
  EXPECT_EQ(PlayerPrefs::GetInt("PREF_SOUND", -1), 0);
  EXPECT_TRUE(Marked(g, MenuPanels::kPauseSound, "Off"));
  EXPECT_FALSE(Marked(g, MenuPanels::kPauseSound, "On"));
  EXPECT_TRUE(Marked(g, MenuPanels::kPauseMusic, "Off"));
  // The settings panel shows the same.
  EXPECT_TRUE(Marked(g, SettingsPanel::kSound, "Off"));
  EXPECT_TRUE(Marked(g, SettingsPanel::kMusic, "Off"));
  // The run is still paused, and resumes.
  EXPECT_TRUE(g.Shown("Menu_Pause"));
  ASSERT_TRUE(g.ui().Click(MenuPanels::kResume));
  EXPECT_EQ(GameStateManager::GAME_STATE, GameState::GAME);
}

}  // namespace
