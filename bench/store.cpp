// Integer writes per second with each write committed to disk before setInt returns: the cost
// the game pays for every saved-progress update.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/store/KeyValueStore.h"

namespace {

std::string makeTempDir() {
  std::string tmpl = (std::filesystem::temp_directory_path() / "rwd-bench-store-XXXXXX").string();
  return mkdtemp(tmpl.data()) ? tmpl : std::string();
}

// One key rewritten, as "Score" is after each won level.
void BM_StoreSetIntSameKey(benchmark::State& state) {
  std::string dir = makeTempDir();
  auto store = rwd::openStore(dir);
  int i = 0;
  for (auto _ : state) store->setInt("Score", ++i);
  state.SetItemsProcessed(state.iterations());
  store.reset();
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_StoreSetIntSameKey)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

// A new key each time, so the table keeps growing.
void BM_StoreSetIntNewKeys(benchmark::State& state) {
  std::string dir = makeTempDir();
  auto store = rwd::openStore(dir);
  int i = 0;
  for (auto _ : state) {
    store->setInt("key" + std::to_string(i), i);
    ++i;
  }
  state.SetItemsProcessed(state.iterations());
  store.reset();
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_StoreSetIntNewKeys)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

// Reads never touch the disk once the pages are cached.
void BM_StoreGetInt(benchmark::State& state) {
  std::string dir = makeTempDir();
  auto store = rwd::openStore(dir);
  store->setInt("LevelsUnlocked", 4);
  for (auto _ : state) benchmark::DoNotOptimize(store->getInt("LevelsUnlocked"));
  state.SetItemsProcessed(state.iterations());
  store.reset();
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_StoreGetInt)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
