#include <gtest/gtest.h>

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
