/*
 * Checks that a clip's samples, channels and length agree whether it is built from floats, from
 * 16-bit values or by a function that runs later. The expected lengths rest on 44100 frames a
 * second.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <limits>
#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"
#include "support/LogExpectations.h"

TEST(AudioClip, LengthFollowsFramesAndChannels) {
  AudioClip mono("m", 1, std::vector<float>(44100, 0.5f));
  AudioClip stereo("s", 2, std::vector<float>(44101, 0.5f));  // the partial last frame is dropped
  EXPECT_FLOAT_EQ(mono.length(), 1.0f);
  // 44101 samples over 2 channels make 22050 whole frames, and 22050 / 44100 is 0.5 seconds.
  EXPECT_EQ(stereo.frames(), 22050u);
  EXPECT_FLOAT_EQ(stereo.length(), 0.5f);
  EXPECT_FLOAT_EQ(mono.Rms(), 0.5f);
}

TEST(AudioClip, SamplesAreClippedAndBadChannelCountsFallBackToMono) {
  Log::SetQuiet(true);
  // Drops earlier entries, so the warning expected below must come from this clip.
  Log::ClearHistory();
  AudioClip clip("odd", 5, {2.0f, -3.0f, 0.25f, std::numeric_limits<float>::quiet_NaN()});
  EXPECT_EQ(clip.channels(), 1);
  EXPECT_EQ(clip.samples(), (std::vector<float>{1.0f, -1.0f, 0.25f, 0.0f}));
  ExpectLogWarning("AudioClip 'odd': 5 channels, treated as mono");
}

TEST(AudioClip, Int16RoundTripAndWavImage) {
  auto clip = AudioClip::FromInt16("pcm", 2, {0, 16384, -32768, 32767});
  // The scale is 32768: 16384 / 32768 = 0.5, and -32768 gives exactly -1.
  EXPECT_FLOAT_EQ(clip->samples()[1], 0.5f);
  EXPECT_FLOAT_EQ(clip->samples()[2], -1.0f);
  EXPECT_EQ(clip->ToInt16()[1], 16384);

  const std::vector<uint8_t> wav = clip->ToWav();
  ASSERT_EQ(wav.size(), 44u + 8u);
  EXPECT_EQ(std::memcmp(wav.data(), "RIFF", 4), 0);
  EXPECT_EQ(std::memcmp(wav.data() + 8, "WAVEfmt ", 8), 0);
  // WAV numbers are little-endian, so the lower byte comes first.
  auto u16 = [&](size_t at) { return wav[at] | (wav[at + 1] << 8); };
  auto u32 = [&](size_t at) { return static_cast<uint32_t>(u16(at) | (u16(at + 2) << 16)); };
  // The RIFF size leaves out its own first 8 bytes: 52 - 8 = 44.
  EXPECT_EQ(u32(4), 36u + 8u);
  EXPECT_EQ(u16(20), 1);  // PCM
  EXPECT_EQ(u16(22), 2);  // channels
  EXPECT_EQ(u32(24), 44100u);
  EXPECT_EQ(u16(34), 16);  // bits
  EXPECT_EQ(u32(40), 8u);  // data bytes
  // The second sample starts 2 bytes after the 44-byte header.
  EXPECT_EQ(u16(46), 16384);
}

TEST(AudioClip, ALaterClipOffItsThreadIsMadeOnlyWhenItsSamplesAreRead) {
  auto made = std::make_shared<std::atomic<int>>(0);
  auto clip = AudioClip::Later(
      "Music", 1, 4410,
      [made] {
        ++*made;
        return std::vector<float>(100, 0.5f);
      },
      false);
  EXPECT_FLOAT_EQ(clip->length(), 0.1f) << "the length is there before the samples";
  EXPECT_FALSE(clip->ready());
  EXPECT_EQ(*made, 0) << "nothing synthesised until read";
  ASSERT_EQ(clip->samples().size(), 4410u) << "fitted to its length";
  EXPECT_EQ(*made, 1);
  EXPECT_TRUE(clip->ready());
}
