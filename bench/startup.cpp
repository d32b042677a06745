// Start-up to the first rendered frame, headless. Budget: under 150 ms.
//   BM_StartupInProcess/1  App start (SDL, surface, store, loading scene), one frame, PNG, shutdown
//   BM_StartupInProcess/5  the same up to the game scene's first frame (the demo loads in 4 steps)
//   BM_StartupBinary       the installed program, spawned: floorshot --headless --frames 1 --screenshot
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "platform/app/App.h"
#include "platform/core/Log.h"
#include "scenes/DemoScene.h"

extern char** environ;
namespace fs = std::filesystem;

namespace {

fs::path WorkDir() {
  static const fs::path dir = [] {
    fs::path d = fs::temp_directory_path() / ("floorshot_bench_startup_" + std::to_string(::getpid()));
    fs::create_directories(d);
    return d;
  }();
  return dir;
}

void BM_StartupInProcess(benchmark::State& state) {
  Log::SetQuiet(true);
  LaunchOptions options;
  options.headless = true;
  options.frames = state.range(0);
  options.dataDir = (WorkDir() / "data").string();
  options.screenshotFile = (WorkDir() / "first.png").string();
  for (auto _ : state) {
    App app(options, {DemoScene::BuildLoading, DemoScene::Build});
    if (app.Run() != 0) state.SkipWithError("the run failed");
  }
  Log::SetQuiet(false);
}
BENCHMARK(BM_StartupInProcess)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);

// The program sits beside the bench folder of the build directory.
fs::path Binary() {
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path() : self.parent_path().parent_path() / "floorshot";
}

void BM_StartupBinary(benchmark::State& state) {
  const fs::path binary = Binary();
  if (!fs::exists(binary)) {
    state.SkipWithError("floorshot not found beside the bench folder");
    for (auto _ : state) {
    }
    return;
  }
  std::vector<std::string> args = {binary.string(), "--headless",
                                   "--frames",      "1",
                                   "--data-dir",    (WorkDir() / "data").string(),
                                   "--screenshot",  (WorkDir() / "spawned.png").string()};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  for (auto _ : state) {
    pid_t pid = 0;
    if (posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), environ) != 0) {
      state.SkipWithError("spawn failed");
      break;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) state.SkipWithError("the run failed");
  }
  posix_spawn_file_actions_destroy(&actions);
}
BENCHMARK(BM_StartupBinary)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
