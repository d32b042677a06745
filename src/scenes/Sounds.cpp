/*
 * Synthesises the game's clips and gives them, with the players that sound them, to the audio
 * control. MakeBank builds one Bank out of small recipes that layer tones and noises.
 * PrepareInBackground can run it on a thread ahead of time; Get takes that result, or makes the
 * bank itself, and keeps it for the rest of the process. Preparing therefore only helps when it
 * comes before the first Get. Author calls Get, so it may wait for the bank, then shares the clips
 * and creates the players.
 */
#include "scenes/Sounds.h"

#include <future>
#include <mutex>
#include <system_error>

#include "platform/audio/AudioSource.h"
#include "platform/audio/Synth.h"
#include "platform/core/GameObject.h"
#include "platform/core/Threads.h"
#include "services/InGameAudioControl.h"

namespace {
using Tone = Synth::Tone;
using Noise = Synth::Noise;
using Waveform = Synth::Waveform;

// A short metallic ping over a knock: a bullet stopped by armour.
std::shared_ptr<AudioClip> MakeArmorHit() {
  // The ping sounds for 0.05 s plus a release of 0.06 s, so it rings on after the 0.06 s knock has
  // ended.
  Tone ping{.wave = Waveform::Square,
            .frequency = 1850,
            .endFrequency = 1400,
            .duration = 0.05f,
            .envelope = {.attack = 0.001f, .decay = 0.03f, .sustain = 0.3f, .release = 0.06f},
            .volume = 0.35f};
  Noise knock{
      .duration = 0.06f, .decay = 0.015f, .cutoff = 5000, .endCutoff = 1500, .volume = 0.6f, .seed = 11};
  return Synth::Mix("ArmorHit", {{.clip = Synth::MakeTone("", ping)}, {.clip = Synth::MakeNoise("", knock)}});
}

// A crack and a falling clang: a piece flies off.
std::shared_ptr<AudioClip> MakeArmorBreak() {
  Noise crack{
      .duration = 0.22f, .decay = 0.06f, .cutoff = 6000, .endCutoff = 800, .volume = 0.7f, .seed = 12};
  // Falls two octaves, from 1200 to 300 Hz, and enters 0.01 s after the crack so that the crack
  // leads.
  Tone clang{.wave = Waveform::Saw,
             .frequency = 1200,
             .endFrequency = 300,
             .duration = 0.18f,
             .envelope = {.attack = 0.001f, .decay = 0.08f, .sustain = 0.3f, .release = 0.08f},
             .volume = 0.3f};
  return Synth::Mix("ArmorBreak", {{.clip = Synth::MakeNoise("", crack)},
                                   {.clip = Synth::MakeTone("", clang), .offset = 0.01f}});
}

// A body hit with a bright crack on top.
std::shared_ptr<AudioClip> MakeHeadHit() {
  Tone crack{.wave = Waveform::Triangle,
             .frequency = 2400,
             .endFrequency = 900,
             .duration = 0.04f,
             .envelope = {.attack = 0.001f, .decay = 0.02f, .sustain = 0.3f, .release = 0.03f},
             .volume = 0.5f};
  // Uses variant 3 of the hit, while BodyHit uses variant 0, so the two differ even below the
  // crack.
  return Synth::Mix("HeadHit", {{.clip = Synth::Hit("", 3)}, {.clip = Synth::MakeTone("", crack)}});
}

// The boss's voice: a low growl falling in pitch.
std::shared_ptr<AudioClip> MakeBossVoice(int variant) {
  // Variants 0 to 3 start at 180, 205, 230 and 255 Hz and all fall to 70 Hz.
  Tone growl{.wave = Waveform::Saw,
             .frequency = 180.0f + 25.0f * static_cast<float>(variant),
             .endFrequency = 70,
             .duration = 0.35f,
             .envelope = {.attack = 0.01f, .decay = 0.1f, .sustain = 0.6f, .release = 0.12f},
             .volume = 0.5f};
  return Synth::MakeTone("BossSound_" + std::to_string(variant), growl);
}

// A rising whoosh for a spinning leap.
std::shared_ptr<AudioClip> MakeBossSpin() {
  Tone whirl{.wave = Waveform::Triangle,
             .frequency = 220,
             .endFrequency = 880,
             .duration = 0.5f,
             .envelope = {.attack = 0.05f, .decay = 0.1f, .sustain = 0.7f, .release = 0.1f},
             .volume = 0.4f};
  // The noise opens its cutoff from 1500 to 5000 while the tone climbs from 220 to 880 Hz, so both
  // layers rise together.
  Noise air{.duration = 0.55f, .decay = 0.4f, .cutoff = 1500, .endCutoff = 5000, .volume = 0.35f, .seed = 13};
  return Synth::Mix("BossSpin", {{.clip = Synth::MakeTone("", whirl)}, {.clip = Synth::MakeNoise("", air)}});
}

// Two different clicks, the second 0.12 s after the first.
std::shared_ptr<AudioClip> MakeReload() {
  return Synth::Mix("Reload",
                    {{.clip = Synth::Click("", 2)}, {.clip = Synth::Click("", 5), .offset = 0.12f}});
}

// Two steady notes, the second starting 0.07 s in, just after the first one's 0.06 s. The pair
// rises only if `from` is below `to`; 523.3 to 784.0 is a fifth.
std::shared_ptr<AudioClip> MakeRisingPair(std::string name, float from, float to) {
  Tone first{
      .wave = Waveform::Triangle, .frequency = from, .duration = 0.06f, .envelope = {}, .volume = 0.4f};
  Tone second{.wave = Waveform::Triangle, .frequency = to, .duration = 0.1f, .envelope = {}, .volume = 0.4f};
  return Synth::Mix(std::move(name), {{.clip = Synth::MakeTone("", first)},
                                      {.clip = Synth::MakeTone("", second), .offset = 0.07f}});
}

// A short fanfare: a major arpeggio (A4, C#5, E5, A5), the last note held.
struct FanfareNote {
  float frequency;  // Hz
  float start;      // seconds into the clip
  float duration;   // seconds before the release
};
// Notes start 0.13 s apart and last 0.12 s before a release of 0.15 s, so each tail rings into the
// next note: the first ends at 0.27 s, after the third has begun at 0.26 s. The last one fades out
// at 0.39 + 0.45 + 0.15 = 0.99 s.
constexpr FanfareNote kFanfare[] = {
    {.frequency = 440.0f, .start = 0.00f, .duration = 0.12f},
    {.frequency = 554.4f, .start = 0.13f, .duration = 0.12f},
    {.frequency = 659.3f, .start = 0.26f, .duration = 0.12f},
    {.frequency = 880.0f, .start = 0.39f, .duration = 0.45f},
};

std::shared_ptr<AudioClip> MakeFanfare() {
  std::vector<Synth::Layer> layers;
  for (const FanfareNote& n : kFanfare) {
    Tone note{.wave = Waveform::Square,
              .frequency = n.frequency,
              .duration = n.duration,
              .envelope = {.attack = 0.005f, .decay = 0.05f, .sustain = 0.6f, .release = 0.15f},
              .volume = 0.3f};
    // The start time becomes the layer's offset, and mixing all layers in one go lets the tails
    // overlap.
    layers.push_back({.clip = Synth::MakeTone("", note), .offset = n.start});
  }
  return Synth::Mix("DeadListFinish", layers);
}

// May run on the preparing thread, so it works only from its argument and Synth and touches no
// scene object. musicHeard affects the music track alone.
Sounds::Bank MakeBank(bool musicHeard) {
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
  bank.Music = Synth::MakeMusicInBackground("Music", musicHeard);
  return bank;
}
}  // namespace

namespace {
// Holds the result being made. It stays invalid until a thread has been started, and Get reads
// that as "nothing prepared". Being static, it makes the program's exit wait for a thread that is
// still working, as futures from std::async do.
std::shared_future<Sounds::Bank>& Preparing() {
  static std::shared_future<Sounds::Bank> bank;
  return bank;
}
}  // namespace

void Sounds::PrepareInBackground(bool musicHeard) {
  if (!Threads::Available()) return;  // Get makes the bank when it is first asked for
  static std::once_flag once;
  // The exception is caught inside the call, so a failed start also uses up the flag and is not
  // tried again. The musicHeard of later calls is ignored.
  std::call_once(once, [musicHeard] {
    try {
      Preparing() = std::async(std::launch::async, MakeBank, musicHeard).share();
    } catch (const std::system_error&) {
      // No threads here: Get makes the bank when it is first asked for.
    }
  });
}

const Sounds::Bank& Sounds::Get() {
  // Initialised once, even if several threads ask together. get() blocks until the thread is done;
  // the fallback passes true because no caller has said that the music goes unheard.
  static const Bank bank = Preparing().valid() ? Preparing().get() : MakeBank(true);
  return bank;
}

// SettingsPanel::Build copies the effect players and the music player into its switches, so this
// has to run before it.
GameObject* Sounds::Author(InGameAudioControl& audio) {
  const Bank& bank = Get();
  // Only the shared pointers are copied; every control given its clips here uses the same samples.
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

  // source must not have more entries than kEffectPlayerNames, since one index serves both.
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
