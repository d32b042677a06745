// The cost of one saved preference: SetInt on a file store commits its own transaction to the
// write-ahead log before returning. The game writes a few keys at the end of a run and on purchases.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/core/Log.h"
#include "platform/storage/PreferencesStore.h"

namespace {

void BM_PrefsSetInt(benchmark::State& state) {
  Log::SetQuiet(true);
  std::string dir = (std::filesystem::temp_directory_path() / "floorshot-bench-prefs-XXXXXX").string();
  if (mkdtemp(dir.data()) == nullptr) {
    state.SkipWithError("cannot make a temporary directory");
    return;
  }
  {
    auto store = PreferencesStore::Open(dir);
    if (store->path().empty()) state.SkipWithError("no file store");
    for (int i = 0; i < 40; ++i)
      store->SetInt("GUN_" + std::to_string(i) + "IS_UNLOCKED", 1);  // a played store
    int gold = 0;
    for (auto _ : state) {
      store->SetInt("PREF_GOLD", ++gold);
    }
    state.SetItemsProcessed(state.iterations());
  }
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}
// Repeated runs give the median, the figure to quote.
BENCHMARK(BM_PrefsSetInt)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime()
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

}  // namespace
