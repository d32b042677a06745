#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <future>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/MixerAudioBackend.h"
#include "platform/audio/Synth.h"
#include "platform/core/Log.h"

// Runs on SDL's dummy audio driver (the test programs set SDL_AUDIODRIVER=dummy); skipped where even that
// cannot open. Checks only what holds at once, never how fast sound plays.
TEST(MixerAudioBackend, PlaysEffectsAndSeeksTheMusic) {
  Log::SetQuiet(true);
  if (!AudioDevice::Open()) GTEST_SKIP() << "no audio driver opens here";
  AudioDevice& device = AudioDevice::Get();
  EXPECT_FALSE(device.isNull());
  AudioBackend& backend = device.backend();

  auto coin = Synth::Coin("Coin");
  int voice = backend.Play(coin, 0.75f, true, false, 0);
  ASSERT_GE(voice, 0);
  EXPECT_TRUE(backend.IsPlaying(voice));
  EXPECT_TRUE(device.IsClipPlaying("Coin"));
  backend.Stop(voice);
  EXPECT_FALSE(backend.IsPlaying(voice));

  auto music = Synth::MakeMusic();
  int track = backend.Play(music, 1, true, true, 10);
  ASSERT_GE(track, 0);
  EXPECT_TRUE(backend.IsPlaying(track));
  EXPECT_NEAR(backend.Position(track), 10, 0.5f);
  backend.SetPosition(track, Synth::kGamePartStart);
  EXPECT_NEAR(backend.Position(track), Synth::kGamePartStart, 0.5f);

  AudioDevice::Close();
  EXPECT_TRUE(AudioDevice::Get().isNull());
  EXPECT_TRUE(AudioDevice::Get().PlayingVoices().empty());
}

// Music made when its samples are first read (where no thread can make it, as in the browser) is made
// on the next frame, not by the call that asked for it, and then sounds from the place it has reached.
TEST(MixerAudioBackend, MusicMadeOnFirstReadSoundsFromTheNextFrame) {
  Log::SetQuiet(true);
  if (!AudioDevice::Open()) GTEST_SKIP() << "no audio driver opens here";
  AudioBackend& backend = AudioDevice::Get().backend();
  int made = 0;
  auto track = AudioClip::Later(
      "OnFirstRead", 1, AudioClip::kSampleRate * 30,
      [&made] {
        ++made;
        return std::vector<float>(size_t(AudioClip::kSampleRate) * 30, 0.25f);
      },
      false);
  EXPECT_FALSE(track->beingMade());
  const int voice = backend.Play(track, 1, true, true, 5);
  ASSERT_GE(voice, 0);
  EXPECT_TRUE(backend.IsPlaying(voice));
  EXPECT_EQ(made, 0);
  EXPECT_EQ(Mix_PlayingMusic(), 0);

  backend.Advance(0.016f);
  EXPECT_EQ(made, 1);
  EXPECT_TRUE(track->ready());
  EXPECT_EQ(Mix_PlayingMusic(), 1);
  EXPECT_TRUE(backend.IsPlaying(voice));
  EXPECT_NEAR(backend.Position(voice), 5, 0.5f);
  backend.Stop(voice);
  AudioDevice::Close();
}

// Music whose samples are still being made counts as playing at once, keeps its place and its seeks, and
// sounds once the samples are there: the start of the program never waits for the track.
TEST(MixerAudioBackend, MusicStillBeingMadePlaysOnceItIsReady) {
  Log::SetQuiet(true);
  if (!AudioDevice::Open()) GTEST_SKIP() << "no audio driver opens here";
  AudioBackend& backend = AudioDevice::Get().backend();
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  auto track = AudioClip::Later("Later", 1, AudioClip::kSampleRate * 30, [released] {
    released.wait();
    return std::vector<float>(size_t(AudioClip::kSampleRate) * 30, 0.25f);
  });
  EXPECT_FALSE(track->ready());
  EXPECT_FLOAT_EQ(track->length(), 30);
  const int voice = backend.Play(track, 1, true, true, 5);
  ASSERT_GE(voice, 0);
  EXPECT_TRUE(backend.IsPlaying(voice));
  EXPECT_NEAR(backend.Position(voice), 5, 0.5f);
  backend.SetPosition(voice, 12);
  backend.Advance(0.016f);
  EXPECT_TRUE(backend.IsPlaying(voice));
  EXPECT_NEAR(backend.Position(voice), 12, 0.5f);

  release.set_value();
  track->samples();  // made now
  backend.Advance(0.016f);
  EXPECT_TRUE(backend.IsPlaying(voice));
  EXPECT_NEAR(backend.Position(voice), 12, 0.5f);
  backend.Stop(voice);
  EXPECT_FALSE(backend.IsPlaying(voice));
  AudioDevice::Close();
}
