// Start-up of the game, headless, to the frame in which the main panel's play button takes a click.
// Budget: under 100 ms.
//   BM_StartupToPlayInProcess  content read and checked, App start (SDL, surface, store), the loading
//                              scene, the game scene built over frames, up to the frame in which a click
//                              on btnPlay starts a run; then shutdown (not timed)
//   BM_StartupToPlayBinary/F   the installed program, spawned: floorshot --headless --input <script>, the
//                              script clicking btnPlay in that frame and, a frame later, a button that
//                              does not exist, whose warning on stderr marks the end of the click frame:
//                              timed from exec to that line. /1 a first start (a fresh data directory:
//                              the store is created), /0 a later start (the store of the previous run kept).
//                              Counters: exit_ms, exec to the exit; cpu_ms, processor time of all threads
//   BM_ScreenshotRun           the spawned program taking one screenshot of its first frame (PNG cost)
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "gameflow/GameStateManager.h"
#include "platform/app/App.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneSystem.h"
#include "platform/ui/UISystem.h"
#include "scenes/GameScene.h"
#include "scenes/LoadingScene.h"
#include "scenes/Sounds.h"

extern char** environ;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

fs::path WorkDir() {
  static const fs::path dir = [] {
    fs::path d = fs::temp_directory_path() / ("floorshot_bench_startup_" + std::to_string(::getpid()));
    fs::create_directories(d);
    return d;
  }();
  return dir;
}

// What the probe saw.
struct StartResult {
  bool ok = false;  // btnPlay took a click that started a run
  double seconds = 0;
  int64_t frame = 0;  // the frame of that click, counted from 1
};

// Tries the play button at the start of every frame of the game scene, right after the UI routing; the
// first frame in which the click starts a run ends the program.
class PlayProbe : public SceneSystem {
 public:
  explicit PlayProbe(Scene& scene) : scene_(scene) {}
  int order() const override { return -900; }  // after UISystem (-1000)
  void OnFrameBegin() override {
    if (!result || result->ok) return;
    if (!scene_.System<UISystem>().Click("btnPlay")) return;
    if (GameStateManager::GAME_STATE != GameState::GAME) return;
    result->ok = true;
    result->seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (App* app = App::instance()) {
      result->frame = app->framesRun() + 1;
      app->RequestQuit();
    }
  }
  StartResult* result = nullptr;
  Clock::time_point start{};

 private:
  Scene& scene_;
};

// One start of the game as main.cpp makes it, with the probe as the game scene's last build step.
StartResult StartToPlay() {
  Log::SetQuiet(true);
  StartResult result;
  const Clock::time_point start = Clock::now();
  auto loaded = std::make_shared<GameScene::Loaded>(GameScene::Load(""));
  if (!*loaded) return result;
  Sounds::PrepareInBackground(false);  // as main.cpp does headless
  SceneFactory game = [loaded, &result, start] {
    SceneBlueprint blueprint = GameScene::Blueprint(*loaded);
    blueprint.steps.push_back({"probe", [&result, start](Scene& scene) {
                                 PlayProbe& probe = scene.System<PlayProbe>();
                                 probe.result = &result;
                                 probe.start = start;
                               }});
    return blueprint;
  };
  LaunchOptions options;
  options.headless = true;
  options.seed = 1;
  options.seconds = 10;  // a start that never becomes interactive ends here, failed
  options.dataDir = (WorkDir() / "data").string();
  fs::remove_all(options.dataDir);  // a first start on a fresh installation
  {
    App app(options, {LoadingScene::Blueprint, game});
    app.Run();
  }
  GameStateManager::GAME_STATE = GameState::MENU;
  Log::SetQuiet(false);
  return result;
}

void BM_StartupToPlayInProcess(benchmark::State& state) {
  int64_t frame = 0;
  for (auto _ : state) {
    const StartResult r = StartToPlay();
    if (!r.ok) {
      state.SkipWithError("btnPlay never took a click");
      break;
    }
    frame = r.frame;
    state.SetIterationTime(r.seconds);
  }
  state.counters["frame"] = double(frame);
}
BENCHMARK(BM_StartupToPlayInProcess)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

// The program sits beside the bench folder of the build directory.
fs::path Binary() {
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path() : self.parent_path().parent_path() / "floorshot";
}

// Runs the program with `args`, stderr into `log`; returns the exit status or -1. `cpuSeconds` gets the
// processor time the run took, all its threads, user and system (what a loaded machine does not inflate).
int Spawn(const fs::path& binary, std::vector<std::string> args, const fs::path& log,
          double* cpuSeconds = nullptr) {
  args.insert(args.begin(), binary.string());
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 2, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  struct rusage usage {};
  wait4(pid, &status, 0, &usage);
  if (cpuSeconds)
    *cpuSeconds = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                  double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A button no scene has: the input script's warning about it is the marker line.
constexpr const char* kMarker = "bench-marker-after-the-click";

struct SpawnTimes {
  int exitCode = -1;
  double toMarker = -1;  // seconds from exec to the marker line on stderr; -1: never seen
  double toExit = 0;
  double cpu = 0;
  std::string log;  // everything the run wrote on stderr
};

// Runs the program with stderr into a pipe, noting when a line naming the marker arrives.
SpawnTimes SpawnWatching(const fs::path& binary, std::vector<std::string> args) {
  SpawnTimes times;
  args.insert(args.begin(), binary.string());
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  int fds[2];
  if (::pipe(fds) != 0) return times;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  posix_spawn_file_actions_addclose(&actions, fds[1]);
  const Clock::time_point start = Clock::now();
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(fds[1]);
  if (spawned != 0) {
    ::close(fds[0]);
    return times;
  }
  char buffer[4096];
  for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;) {
    times.log.append(buffer, size_t(n));
    if (times.toMarker < 0 && times.log.find(kMarker) != std::string::npos)
      times.toMarker = std::chrono::duration<double>(Clock::now() - start).count();
  }
  ::close(fds[0]);
  int status = 0;
  struct rusage usage {};
  wait4(pid, &status, 0, &usage);
  times.toExit = std::chrono::duration<double>(Clock::now() - start).count();
  times.cpu = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
              double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  times.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return times;
}

void BM_StartupToPlayBinary(benchmark::State& state) {
  const fs::path binary = Binary();
  if (!fs::exists(binary)) {
    state.SkipWithError("floorshot not found beside the bench folder");
    for (auto _ : state) {
    }
    return;
  }
  // The frame in which the button first takes a click (the same in every headless run).
  const StartResult probe = StartToPlay();
  if (!probe.ok) {
    state.SkipWithError("btnPlay never took a click");
    for (auto _ : state) {
    }
    return;
  }
  const fs::path script = WorkDir() / "play.txt";
  {
    std::FILE* f = std::fopen(script.c_str(), "w");
    // Delivered in the first frame whose game time reaches it: frame n ends at n/60 s.
    std::fprintf(f, "%.6f click btnPlay\n", (double(probe.frame) - 0.5) / 60);
    std::fprintf(f, "%.6f click %s\n", (double(probe.frame) + 0.5) / 60, kMarker);
    std::fclose(f);
  }
  const std::string data = (WorkDir() / "spawned-data").string();
  const bool firstStart = state.range(0) != 0;
  double cpu = 0, exit = 0;
  std::string log;
  fs::remove_all(data);
  for (auto _ : state) {
    if (firstStart) fs::remove_all(data);
    const SpawnTimes t =
        SpawnWatching(binary, {"--headless", "--seed", "1", "--frames", std::to_string(probe.frame + 1),
                               "--input", script.string(), "--data-dir", data});
    if (t.exitCode != 0 || t.toMarker < 0) {
      state.SkipWithError("the run failed");
      break;
    }
    state.SetIterationTime(t.toMarker);
    cpu += t.cpu;
    exit += t.toExit;
    log = t.log;
  }
  // The click must have found its button: the input script warns when it does not.
  if (log.find("no active button named 'btnPlay'") != std::string::npos)
    state.SkipWithError("btnPlay was not there to click");
  const double n = double(std::max<int64_t>(1, state.iterations()));
  state.counters["frame"] = double(probe.frame);
  state.counters["cpu_ms"] = 1000 * cpu / n;
  state.counters["exit_ms"] = 1000 * exit / n;
}
BENCHMARK(BM_StartupToPlayBinary)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_ScreenshotRun(benchmark::State& state) {
  const fs::path binary = Binary();
  if (!fs::exists(binary)) {
    state.SkipWithError("floorshot not found beside the bench folder");
    for (auto _ : state) {
    }
    return;
  }
  const fs::path log = WorkDir() / "screenshot.log";
  for (auto _ : state) {
    const int code = Spawn(binary,
                           {"--headless", "--frames", "1", "--data-dir", (WorkDir() / "data").string(),
                            "--screenshot", (WorkDir() / "first.png").string()},
                           log);
    if (code != 0) {
      state.SkipWithError("the run failed");
      break;
    }
  }
}
BENCHMARK(BM_ScreenshotRun)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
