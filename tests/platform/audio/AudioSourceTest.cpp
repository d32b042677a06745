/*
 * Checks audio sources and the null backend beneath them, which keeps time without making sound. A
 * source starts voices on the shared AudioDevice, and scene frames move the backend's clock, so
 * the tests step frames and then ask the source or the device what still plays. Because the device
 * is global, the fixture opens a new null backend around each test. The last test drives a backend
 * directly through Advance, with no scene.
 */
#include <gtest/gtest.h>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"

namespace {
constexpr float kFrame = 1.0f / 60;

// Makes a mono clip of zeros: only its length and name matter here, as the null backend plays by
// the clock. 0.5 s gives 22050 samples.
std::shared_ptr<AudioClip> Silence(std::string name, float seconds) {
  return std::make_shared<AudioClip>(
      std::move(name), 1, std::vector<float>(static_cast<size_t>(seconds * AudioClip::kSampleRate)));
}

class AudioSourceFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    AudioDevice::OpenNull();
    source = scene.CreateObject("sfx")->AddComponent<AudioSource>();
  }
  // Replaces the backend again, so that voices still running at the end do not reach the next test
  // through the global device.
  void TearDown() override { AudioDevice::OpenNull(); }
  void Seconds(float s) {
    // Rounds to the nearest whole number of frames: 0.45 s is 27 frames, even if the float
    // division lands slightly under 27.
    for (int i = 0, n = static_cast<int>(s / kFrame + 0.5f); i < n; ++i) scene.Frame(kFrame);
  }

  Scene scene;
  AudioSource* source = nullptr;
  std::shared_ptr<AudioClip> shot = Silence("Shot", 0.5f);
};
}  // namespace

TEST_F(AudioSourceFixture, PlayingEndsOnceTheClipHasPassed) {
  source->clip = shot;
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  EXPECT_TRUE(AudioDevice::Get().IsClipPlaying("Shot"));
  Seconds(0.45f);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 0.45f, 0.01f);
  // 27 and 6 frames make 0.55 s, past the clip's 0.5 s.
  Seconds(0.1f);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_FALSE(AudioDevice::Get().IsClipPlaying("Shot"));
}

TEST_F(AudioSourceFixture, OneShotsPlayBesideTheClipWithTheirOwnVolume) {
  source->volume = 0.5f;
  source->PlayOneShot(shot, 0.4f);
  source->PlayOneShot(Silence("Coin", 1.0f), 1);
  EXPECT_TRUE(source->isPlaying());
  auto voices = AudioDevice::Get().PlayingVoices();
  ASSERT_EQ(voices.size(), 2u);
  // A one-shot's volume is multiplied by the source's: 0.5 * 0.4 = 0.2 for the shot and 0.5 * 1
  // for the coin.
  EXPECT_FLOAT_EQ(voices[0].volume, 0.2f);
  EXPECT_FLOAT_EQ(voices[1].volume, 0.5f);
  Seconds(0.6f);
  EXPECT_TRUE(source->isPlaying()) << "the coin still sounds";
  EXPECT_FALSE(AudioDevice::Get().IsClipPlaying("Shot"));
  // Now 1.1 s in all, so the coin's 1 s is over too and the source counts as idle.
  Seconds(0.5f);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceFixture, ADisabledOrHiddenSourcePlaysNothingAndStopsWhenSwitchedOff) {
  source->clip = shot;
  source->SetEnabled(false);
  source->Play();
  source->PlayOneShot(shot);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(AudioDevice::Get().PlayingVoices().empty());

  source->SetEnabled(true);
  // A looping voice has no end of its own, so only the disabling below can have stopped it.
  source->loop = true;
  source->Play();
  ASSERT_TRUE(source->isPlaying());
  source->SetEnabled(false);
  EXPECT_FALSE(source->isPlaying());

  source->SetEnabled(true);
  // The source itself is enabled here; the inactive object alone keeps it from playing.
  source->gameObject()->SetActive(false);
  source->Play();
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceFixture, MuteSilencesWithoutStopping) {
  source->clip = shot;
  source->volume = 0.8f;
  source->Play();
  source->mute = true;
  // The volume is read after a frame, by which time the setting has reached the voice. The voice
  // stays in the list at volume 0 and keeps its place.
  scene.Frame(kFrame);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(AudioDevice::Get().PlayingVoices().at(0).volume, 0.0f);
  source->mute = false;
  scene.Frame(kFrame);
  EXPECT_FLOAT_EQ(AudioDevice::Get().PlayingVoices().at(0).volume, 0.8f);
}

TEST_F(AudioSourceFixture, MusicPositionIsReadAndSetAndRunsOnWhilePaused) {
  auto music = Silence("Music", 48);
  source->clip = music;
  source->isMusic = true;
  source->loop = true;
  source->SetTime(10);  // before Play: where it starts
  source->Play();
  EXPECT_FLOAT_EQ(source->time(), 10);
  Seconds(1);
  EXPECT_NEAR(source->time(), 11, 0.01f);
  source->SetTime(21.5f);
  EXPECT_FLOAT_EQ(source->time(), 21.5f);
  Time::timeScale = 0;  // a paused game still hears its music go on
  Seconds(1);
  Time::timeScale = 1;
  EXPECT_NEAR(source->time(), 22.5f, 0.01f);
  // 47.9 + 0.5 = 48.4 s runs past the 48 s track, so looping brings it to 0.4.
  source->SetTime(47.9f);
  Seconds(0.5f);
  EXPECT_TRUE(source->isPlaying()) << "the track loops";
  EXPECT_NEAR(source->time(), 0.4f, 0.02f);
  // A position past the end is held within the track's length.
  source->SetTime(100);
  EXPECT_LE(source->time(), 48.0f);
}

TEST_F(AudioSourceFixture, OnlyOneMusicPlaysAtATime) {
  auto* other = scene.CreateObject("music2")->AddComponent<AudioSource>(Silence("Other", 5), 1.0f, true);
  source->clip = Silence("Music", 5);
  source->isMusic = other->isMusic = true;
  source->Play();
  // Starting music on one source ends the music of the other, though both belong to different
  // objects.
  other->Play();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(other->isPlaying());
}

TEST_F(AudioSourceFixture, PlayOnAwakeStartsEachTimeTheSourceIsEnabled) {
  auto* music = scene.CreateObject("music")->AddComponent<AudioSource>();
  // A component is enabled as soon as it is added, so it is switched off while it is set up.
  // Enabling it afterwards finds both the clip and playOnAwake in place.
  music->SetEnabled(false);
  music->clip = Silence("Music", 5);
  music->playOnAwake = true;
  music->loop = true;
  EXPECT_FALSE(music->isPlaying());
  music->SetEnabled(true);
  EXPECT_TRUE(music->isPlaying());
  music->SetEnabled(false);
  EXPECT_FALSE(music->isPlaying());
  music->SetEnabled(true);
  EXPECT_TRUE(music->isPlaying());
}

TEST_F(AudioSourceFixture, APoolOfBusyPlayersReportsPlayingUntilTheirSoundsEnd) {
  // The way the game's sound player picks a free effect player: the first that is not playing.
  std::vector<AudioSource*> pool = {source, scene.CreateObject("b")->AddComponent<AudioSource>(),
                                    scene.CreateObject("c")->AddComponent<AudioSource>()};
  // Returns false without queuing the sound when no player is free. It relies on isPlaying also
  // counting one-shots; otherwise the first player would be picked every time.
  auto playOnFree = [&](const std::shared_ptr<AudioClip>& clip) {
    for (AudioSource* s : pool)
      if (!s->isPlaying()) {
        s->clip = clip;
        s->PlayOneShot(clip);
        return true;
      }
    return false;
  };
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(playOnFree(shot));
  EXPECT_FALSE(playOnFree(shot)) << "all three busy: dropped";
  // All the shots began in the same frame and last 0.5 s, so after 0.55 s the whole pool is free.
  Seconds(0.55f);
  EXPECT_TRUE(playOnFree(shot));
}

TEST_F(AudioSourceFixture, SwitchingTheBackendEndsWhatPlayed) {
  source->clip = shot;
  source->Play();
  // The new backend knows nothing of the old voices, so the source must report itself idle and be
  // able to start afresh.
  AudioDevice::OpenNull();
  EXPECT_FALSE(source->isPlaying());
  source->Play();
  EXPECT_TRUE(source->isPlaying());
}

TEST(NullAudioBackend, VoicesEndLoopAndSeekByItsOwnClock) {
  NullAudioBackend backend;
  auto clip = Silence("c", 1);
  // The arguments after the clip are volume, loop, music and start position. The clip lasts 1 s,
  // so the start of 5 below becomes 1.
  int once = backend.Play(clip, 2.0f, false, false, 0);
  int looped = backend.Play(clip, 0.5f, true, false, 0.5f);
  int music = backend.Play(clip, 1, true, true, 5);  // start clamped into the clip
  EXPECT_EQ(backend.PlayingVoices().front().volume, 1.0f) << "volume clamped to 0..1";
  EXPECT_EQ(backend.Position(music), 1.0f);
  backend.Advance(0.75f);
  EXPECT_TRUE(backend.IsPlaying(once));
  // 0.5 + 0.75 = 1.25, which wraps round the 1 s clip to 0.25.
  EXPECT_NEAR(backend.Position(looped), 0.25f, 1e-5f);
  backend.Advance(0.25f);
  EXPECT_FALSE(backend.IsPlaying(once)) << "ends exactly at its length";
  EXPECT_TRUE(backend.IsPlaying(looped));
  backend.SetPosition(looped, -3);
  EXPECT_EQ(backend.Position(looped), 0.0f);
  int music2 = backend.Play(clip, 1, false, true, 0);
  // A new music voice replaces the old one even though that one was looping; the plain looped
  // voice is not music.
  EXPECT_FALSE(backend.IsPlaying(music));
  EXPECT_TRUE(backend.IsPlaying(music2));
  // A null clip starts nothing and gives -1, which is no voice.
  EXPECT_EQ(backend.Play(nullptr, 1, false, false, 0), -1);
  backend.StopAll();
  EXPECT_TRUE(backend.PlayingVoices().empty());
}
