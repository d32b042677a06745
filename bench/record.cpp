// Session records: what verifying costs a board, and what recording costs a session.
//   BM_VerifyTenMinutes      two recorded autoplay sessions of 5 minutes each — one from the first boss
//                            level (level 6), one in the endless level — verified in process
//                            (RecordVerifier::Verify: the whole game replayed headless, the bot included,
//                            with its digest checks). Budget: 10 minutes of play in at most 5 s of one core.
//                            Counters: play_s (recorded seconds verified), bytes (the two records' size)
//   BM_AutoplaySession/R     a 20-minute headless autoplay session from the boss level, recording off (R=0)
//                            or on (R=1: into the data directory and a --record file). Budget: recording
//                            costs at most 3 % (compare the two processor times; run with
//                            --benchmark_enable_random_interleaving=true so both see the same machine)
//   BM_RecordOfAPointerNeverAtRest  the size of a 10-minute session's record (autoplay from the boss
//                            level) while a mouse moves every frame and a finger rests on the screen and
//                            moves too, as a real player's hands do. Budget: 100 KB. Counter: bytes
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "app/GameProgram.h"
#include "platform/app/App.h"
#include "platform/app/RecordVerifier.h"
#include "platform/core/Log.h"
#include "platform/storage/PreferencesStore.h"
#include "scenes/GameScene.h"

namespace fs = std::filesystem;

namespace {

constexpr double kSessionSeconds = 300;  // two of them make the ten minutes verified

std::shared_ptr<const GameScene::Loaded> Content() {
  static const auto loaded = [] {
    auto l = std::make_shared<GameScene::Loaded>(GameScene::Load(""));
    App::SetContentHash(GameProgram::ContentHash(""));
    return l;
  }();
  return loaded;
}

fs::path WorkDir() {
  static const fs::path dir = [] {
    fs::path d = fs::temp_directory_path() / ("floorshot_bench_record_" + std::to_string(::getpid()));
    fs::create_directories(d);
    return d;
  }();
  return dir;
}

// One headless autoplay session from a store at `lastLevel` (0-based); returns its record when recorded.
std::string Session(int lastLevel, uint64_t seed, bool record, double seconds = kSessionSeconds,
                    const std::string& inputFile = "") {
  const fs::path data = WorkDir() / "data";
  fs::remove_all(data);
  fs::create_directories(data);
  PreferencesStore::Open(data.string())->SetInt("LAST_LEVEL", lastLevel);
  LaunchOptions options;
  options.headless = true;
  options.autoplay = true;
  options.seed = seed;
  options.seconds = seconds;
  options.dataDir = data.string();
  options.recordSession = record;
  options.inputFile = inputFile;
  const fs::path file = WorkDir() / "session.fsrec";
  if (record) options.recordFile = file.string();
  App(options, GameProgram::Scenes(Content())).Run();
  if (!record) return "";
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void BM_VerifyTenMinutes(benchmark::State& state) {
  Log::SetQuiet(true);
  static const std::string boss = Session(5, 11, true);
  static const std::string endless = Session(36, 12, true);
  double played = 0;
  for (auto _ : state) {
    played = 0;
    for (const std::string* record : {&boss, &endless}) {
      const RecordVerifier::Result r = RecordVerifier::Verify(*record, GameProgram::Scenes(Content()));
      if (!r.verified) state.SkipWithError(r.reason.c_str());
      played += r.seconds;
    }
  }
  state.counters["play_s"] = played;
  state.counters["bytes"] = double(boss.size() + endless.size());
  Log::SetQuiet(false);
}
BENCHMARK(BM_VerifyTenMinutes)->Unit(benchmark::kSecond)->MeasureProcessCPUTime()->Iterations(3);

void BM_AutoplaySession(benchmark::State& state) {
  Log::SetQuiet(true);
  for (auto _ : state) Session(5, 11, state.range(0) != 0, 1200);
  Log::SetQuiet(false);
}
BENCHMARK(BM_AutoplaySession)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

void BM_RecordOfAPointerNeverAtRest(benchmark::State& state) {
  Log::SetQuiet(true);
  const fs::path script = WorkDir() / "pointer.txt";
  {
    std::ofstream out(script);
    out << "0 pointer 1 down 200 -300\n";
    for (int frame = 1; frame < 600 * 60; ++frame) {
      const double t = frame / 60.0;
      out << t << " pointer 0 move " << 300 * std::sin(t) << ' ' << 500 * std::cos(t / 3) << '\n'
          << t << " pointer 1 move " << 200 + 8 * std::sin(t * 7) << ' ' << -300 + 6 * std::cos(t * 5)
          << '\n';
    }
  }
  size_t bytes = 0;
  for (auto _ : state) bytes = Session(5, 11, true, 600, script.string()).size();
  state.counters["bytes"] = double(bytes);
  Log::SetQuiet(false);
}
BENCHMARK(BM_RecordOfAPointerNeverAtRest)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
