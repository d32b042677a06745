/*
 * Checks how effect sounds share the manager's three players, at what volume they sound, and when
 * the music track jumps ahead. AudioWorld opens the null device, has Sounds::Author set up the
 * manager, and steps one frame. A test then calls the manager and reads the result back from the
 * device's voice list or from the players. A player stays busy until its clip has run out or it is
 * stopped, so a test steps time or stops the players before it counts on a free one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Synth.h"
#include "scenes/Sounds.h"
#include "services/InGameAudioControl.h"
#include "support/TestScene.h"

namespace {
// The sound manager as the game scene authors it, on the null backend (which keeps each voice for its
// clip's length), with the music stopped so that only effects are heard.
struct AudioWorld {
  AudioWorld() {
    AudioDevice::OpenNull();
    audio = t->CreateObject("Audio")->AddComponent<InGameAudioControl>();
    music = Sounds::Author(*audio);
    t.StepFrames(1);
  }

  // Leaves out the music voices, so a count of 1 means one effect even while the track plays. The
  // order is the device's own, which the first test compares.
  std::vector<AudioVoiceInfo> Effects() const {
    std::vector<AudioVoiceInfo> out;
    for (const AudioVoiceInfo& v : AudioDevice::Get().PlayingVoices())
      if (!v.music) out.push_back(v);
    return out;
  }

  TestScene t;
  InGameAudioControl* audio = nullptr;
  GameObject* music = nullptr;
};

TEST(InGameAudioControlTest, ThreePlayersAndAFourthSoundIsDropped) {
  AudioWorld w;
  const auto& bank = Sounds::Get();
  // No frame is stepped between the four calls, so the three players are still busy when Coin is
  // asked for.
  w.audio->PlayAudio(bank.DeadListFinish, 0);
  w.audio->PlayAudio(bank.BossLand, 0);
  w.audio->PlayAudio(bank.BossSpin, 0);
  w.audio->PlayAudio(bank.Coin, 0);
  std::vector<std::string> clips;
  for (const auto& v : w.Effects()) clips.push_back(v.clip);
  EXPECT_EQ(clips, (std::vector<std::string>{"DeadListFinish", "BossLand", "BossSpin"}));
  EXPECT_EQ(w.audio->source[0]->clip, bank.DeadListFinish) << "a player keeps the clip it was given";

  // A moment later the shortest one has finished and its player takes the next sound.
  w.t.StepSeconds(bank.BossSpin->length() + 0.05f);
  // The premise of this step: BossSpin, on player 2, ends before the other two. If a clip's length
  // changes, the test stops here and not at the player check below.
  ASSERT_LT(bank.BossSpin->length(), bank.BossLand->length());
  ASSERT_LT(bank.BossSpin->length(), bank.DeadListFinish->length());
  w.audio->PlayAudio(bank.Coin, 0);
  EXPECT_TRUE(AudioDevice::Get().IsClipPlaying("Coin"));
  EXPECT_EQ(w.audio->source[2]->clip, bank.Coin);
}

TEST(InGameAudioControlTest, DefaultVolumesByClip) {
  AudioWorld w;
  const auto& bank = Sounds::Get();
  struct Case {
    const Sounds::Clip& clip;
    float volume;
  };
  // The rows cover both ends of the footstep range 0 to 3, the clips with a volume of their own,
  // and several that get 0.25. The last row sends the music clip through an effect player and
  // still expects one effect voice, so a voice does not count as music because of its clip.
  const Case cases[] = {
      {bank.WalkAnim[0], 0.1f},
      {bank.WalkAnim[3], 0.1f},
      {bank.ArmorHit, 0.2f},
      {bank.BodyHit, 0.3f},
      {bank.HeadHit, 0.3f},
      {bank.BossSpin, 0.6f},
      {bank.DeadListFinish, 0.5f},
      {bank.ArmorBreak, 0.25f},
      {bank.Coin, 0.25f},
      {bank.BossSounds[1], 0.25f},
      {bank.NormalButtonClick, 0.25f},
      {bank.Music, 0.25f},
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(w.audio->GetVolume(c.clip), c.volume) << c.clip->name();
    w.audio->PlayAudio(c.clip, 0);
    const auto playing = w.Effects();
    ASSERT_EQ(playing.size(), 1u) << c.clip->name();
    EXPECT_FLOAT_EQ(playing[0].volume, c.volume) << "volume 0 plays the default: " << c.clip->name();
    // Frees the players for the next row. Otherwise the second row would find two voices and fail
    // the size check.
    for (const auto& s : w.audio->source) s->Stop();
  }
}

TEST(InGameAudioControlTest, AnExplicitVolumeIsUsedEvenForFootsteps) {
  AudioWorld w;
  // Footsteps default to 0.1, so hearing 0.75 shows that the default applies only when 0 is
  // passed.
  w.audio->PlayAudio(Sounds::Get().WalkAnim[1], 0.75f);
  ASSERT_EQ(w.Effects().size(), 1u);
  EXPECT_FLOAT_EQ(w.Effects()[0].volume, 0.75f);
}

TEST(InGameAudioControlTest, PlayWalkPlaysThatFootstepAndIgnoresOtherIds) {
  AudioWorld w;
  w.audio->PlayWalk(2);
  ASSERT_EQ(w.Effects().size(), 1u);
  EXPECT_EQ(w.Effects()[0].clip, "Walk_2");
  EXPECT_FLOAT_EQ(w.Effects()[0].volume, 0.1f);
  // -1 and 4 lie just outside the ids 0 to 3. Two players are still free here, so a wrongly
  // started sound would raise the count to 2.
  w.audio->PlayWalk(-1);
  w.audio->PlayWalk(4);
  EXPECT_EQ(w.Effects().size(), 1u);
}

TEST(InGameAudioControlTest, SilentPlayersAndMissingClipsPlayNothing) {
  AudioWorld w;
  for (const auto& s : w.audio->source) s->SetEnabled(false);
  w.audio->PlayAudio(Sounds::Get().Coin, 0);
  EXPECT_TRUE(w.Effects().empty()) << "with sound off every effect is silent";
  EXPECT_TRUE(w.audio->MusicSource->isPlaying()) << "the music follows its own switch";

  for (const auto& s : w.audio->source) s->SetEnabled(true);
  w.audio->PlayAudio(nullptr, 0);
  w.audio->PlayAudio(Sounds::Get().Coin, 0);
  ASSERT_EQ(w.Effects().size(), 1u);
  EXPECT_EQ(w.audio->source[0]->clip, Sounds::Get().Coin) << "a missing clip takes no player";

  // A manager without players (a scene that authored none) plays nothing and does not fail.
  InGameAudioControl bare;
  // Built directly and never passed to Sounds::Author, so it has no players and no music source.
  // Nothing is asserted: the test passes if the three calls return.
  bare.PlayAudio(Sounds::Get().Coin, 0);
  bare.StartMusicGame();
  bare.PlayWalk(0);
}

TEST(InGameAudioControlTest, StartMusicGameJumpsOnlyFromInsideTheMenuPart) {
  struct Case {
    float at;
    float after;
  };
  // Both ends of the menu part are exclusive: 7.5 and 20.5 stay, while 7.6 and 20.4 jump to 21.5.
  const Case cases[] = {{3, 3},         {7.5f, 7.5f},   {7.6f, 21.5f}, {15, 21.5f},
                        {20.4f, 21.5f}, {20.5f, 20.5f}, {30, 30}};
  AudioWorld w;
  AudioSource* music = w.audio->MusicSource.get();
  ASSERT_TRUE(music->isPlaying()) << "the music starts by itself";
  EXPECT_TRUE(music->loop);
  for (const Case& c : cases) {
    // No frame is stepped between setting the time and reading it, so the check sees the jump and
    // not playback.
    music->SetTime(c.at);
    w.audio->StartMusicGame();
    EXPECT_NEAR(music->time(), c.after, 1e-3) << "from " << c.at;
  }
}

TEST(SoundsTest, EveryClipIsMadeAndTheTrackHasItsTwoParts) {
  const auto& bank = Sounds::Get();
  // Music is kept out of this list because it would break the two second limit on effects.
  std::vector<Sounds::Clip> all{
      bank.ArmorHit,  bank.ArmorBreak,     bank.BodyHit,          bank.HeadHit,          bank.Coin,
      bank.Reload,    bank.BossSpin,       bank.BossLand,         bank.MarketPageChange, bank.OutfitWear,
      bank.GunSelect, bank.DeadListFinish, bank.NormalButtonClick};
  all.insert(all.end(), bank.WalkAnim.begin(), bank.WalkAnim.end());
  all.insert(all.end(), bank.BossSounds.begin(), bank.BossSounds.end());
  for (const auto& clip : all) {
    ASSERT_NE(clip, nullptr);
    EXPECT_GT(clip->Peak(), 0.05f) << clip->name();
    EXPECT_LT(clip->length(), 2.0f) << "an effect frees its player soon: " << clip->name();
  }
  ASSERT_NE(bank.Music, nullptr);
  EXPECT_GT(bank.Music->length(), Synth::kGamePartStart + 10);
  // Compares addresses: the volume table above holds references into the bank, and clips are
  // compared with those held by the players.
  EXPECT_EQ(&Sounds::Get(), &bank) << "made once";
}
}  // namespace
