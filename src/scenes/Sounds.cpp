#include "scenes/Sounds.h"

#include "platform/audio/AudioSource.h"
#include "platform/audio/Synth.h"
#include "platform/core/GameObject.h"
#include "services/InGameAudioControl.h"

namespace {
using Tone = Synth::Tone;
using Noise = Synth::Noise;
using Waveform = Synth::Waveform;

// A short metallic ping over a knock: a bullet stopped by armour.
std::shared_ptr<AudioClip> MakeArmorHit() {
  Tone ping{.wave = Waveform::Square,
            .frequency = 1850,
            .endFrequency = 1400,
            .duration = 0.05f,
            .envelope = {0.001f, 0.03f, 0.3f, 0.06f},
            .volume = 0.35f};
  Noise knock{
      .duration = 0.06f, .decay = 0.015f, .cutoff = 5000, .endCutoff = 1500, .volume = 0.6f, .seed = 11};
  return Synth::Mix("ArmorHit", {{Synth::MakeTone("", ping), 0, 1}, {Synth::MakeNoise("", knock), 0, 1}});
}

// A crack and a falling clang: a piece flies off.
std::shared_ptr<AudioClip> MakeArmorBreak() {
  Noise crack{
      .duration = 0.22f, .decay = 0.06f, .cutoff = 6000, .endCutoff = 800, .volume = 0.7f, .seed = 12};
  Tone clang{.wave = Waveform::Saw,
             .frequency = 1200,
             .endFrequency = 300,
             .duration = 0.18f,
             .envelope = {0.001f, 0.08f, 0.3f, 0.08f},
             .volume = 0.3f};
  return Synth::Mix("ArmorBreak",
                    {{Synth::MakeNoise("", crack), 0, 1}, {Synth::MakeTone("", clang), 0.01f, 1}});
}

// A body hit with a bright crack on top.
std::shared_ptr<AudioClip> MakeHeadHit() {
  Tone crack{.wave = Waveform::Triangle,
             .frequency = 2400,
             .endFrequency = 900,
             .duration = 0.04f,
             .envelope = {0.001f, 0.02f, 0.3f, 0.03f},
             .volume = 0.5f};
  return Synth::Mix("HeadHit", {{Synth::Hit("", 3), 0, 1}, {Synth::MakeTone("", crack), 0, 1}});
}

// The boss's voice: a low growl falling in pitch.
std::shared_ptr<AudioClip> MakeBossVoice(int variant) {
  Tone growl{.wave = Waveform::Saw,
             .frequency = 180.0f + 25.0f * static_cast<float>(variant),
             .endFrequency = 70,
             .duration = 0.35f,
             .envelope = {0.01f, 0.1f, 0.6f, 0.12f},
             .volume = 0.5f};
  return Synth::MakeTone("BossSound_" + std::to_string(variant), growl);
}

// A rising whoosh for a spinning leap.
std::shared_ptr<AudioClip> MakeBossSpin() {
  Tone whirl{.wave = Waveform::Triangle,
             .frequency = 220,
             .endFrequency = 880,
             .duration = 0.5f,
             .envelope = {0.05f, 0.1f, 0.7f, 0.1f},
             .volume = 0.4f};
  Noise air{.duration = 0.55f, .decay = 0.4f, .cutoff = 1500, .endCutoff = 5000, .volume = 0.35f, .seed = 13};
  return Synth::Mix("BossSpin", {{Synth::MakeTone("", whirl), 0, 1}, {Synth::MakeNoise("", air), 0, 1}});
}

std::shared_ptr<AudioClip> MakeReload() {
  return Synth::Mix("Reload", {{Synth::Click("", 2), 0, 1}, {Synth::Click("", 5), 0.12f, 1}});
}

std::shared_ptr<AudioClip> MakeRisingPair(std::string name, float from, float to) {
  Tone first{
      .wave = Waveform::Triangle, .frequency = from, .duration = 0.06f, .envelope = {}, .volume = 0.4f};
  Tone second{.wave = Waveform::Triangle, .frequency = to, .duration = 0.1f, .envelope = {}, .volume = 0.4f};
  return Synth::Mix(std::move(name),
                    {{Synth::MakeTone("", first), 0, 1}, {Synth::MakeTone("", second), 0.07f, 1}});
}

// A short fanfare: a major arpeggio (A4, C#5, E5, A5).
std::shared_ptr<AudioClip> MakeFanfare() {
  std::vector<Synth::Layer> layers;
  const float notes[] = {440.0f, 554.4f, 659.3f, 880.0f};
  for (int i = 0; i < 4; ++i) {
    Tone note{.wave = Waveform::Square,
              .frequency = notes[i],
              .duration = i == 3 ? 0.45f : 0.12f,
              .envelope = {0.005f, 0.05f, 0.6f, 0.15f},
              .volume = 0.3f};
    layers.push_back({Synth::MakeTone("", note), 0.13f * static_cast<float>(i), 1});
  }
  return Synth::Mix("DeadListFinish", layers);
}

Sounds::Bank MakeBank() {
  Sounds::Bank bank;
  for (int i = 0; i < 4; ++i) {
    bank.WalkAnim[static_cast<size_t>(i)] = Synth::Footstep("Walk_" + std::to_string(i), i);
    bank.BossSounds[static_cast<size_t>(i)] = MakeBossVoice(i);
  }
  bank.ArmorHit = MakeArmorHit();
  bank.ArmorBreak = MakeArmorBreak();
  bank.BodyHit = Synth::Hit("BodyHit", 0);
  bank.HeadHit = MakeHeadHit();
  bank.Coin = Synth::Coin("Coin", 0);
  bank.Reload = MakeReload();
  bank.BossSpin = MakeBossSpin();
  bank.BossLand = Synth::Explosion("BossLand", 1);
  bank.MarketPageChange = Synth::Click("MarketPageChange", 3);
  bank.OutfitWear = MakeRisingPair("OutfitWear", 523.3f, 784.0f);
  bank.GunSelect = MakeRisingPair("GunSelect", 392.0f, 587.3f);
  bank.DeadListFinish = MakeFanfare();
  bank.NormalButtonClick = Synth::Click("NormalButtonClick", 0);
  bank.Music = Synth::MakeMusic("Music");
  return bank;
}
}  // namespace

const Sounds::Bank& Sounds::Get() {
  static const Bank bank = MakeBank();
  return bank;
}

GameObject* Sounds::Author(InGameAudioControl& audio) {
  const Bank& bank = Get();
  audio.WalkAnim = bank.WalkAnim;
  audio.BossSounds = bank.BossSounds;
  audio.ArmorHit = bank.ArmorHit;
  audio.ArmorBreak = bank.ArmorBreak;
  audio.BodyHit = bank.BodyHit;
  audio.HeadHit = bank.HeadHit;
  audio.Coin = bank.Coin;
  audio.Reload = bank.Reload;
  audio.BossSpin = bank.BossSpin;
  audio.BossLand = bank.BossLand;
  audio.MarketPageChange = bank.MarketPageChange;
  audio.OutfitWear = bank.OutfitWear;
  audio.GunSelect = bank.GunSelect;
  audio.DeadListFinish = bank.DeadListFinish;
  audio.NormalButtonClick = bank.NormalButtonClick;

  GameObject* owner = audio.gameObject();
  for (size_t i = 0; i < audio.source.size(); ++i)
    audio.source[i] = owner->CreateChild(kEffectPlayerNames[i])->AddComponent<AudioSource>();
  GameObject* music = owner->CreateChild(kMusicPlayerName);
  AudioSource* player = music->AddComponent<AudioSource>();
  player->isMusic = true;
  player->loop = true;
  player->volume = 0.6f;
  player->clip = bank.Music;
  player->playOnAwake = true;
  audio.MusicSource = player;
  // A player added to an object already in play is enabled before its settings are made.
  if (player->isActiveAndEnabled() && !player->isPlaying()) player->Play();
  return music;
}
