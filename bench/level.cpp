// A whole level headless: LEVEL1 with the built assets, the intro skipped and the aircraft taxiing
// under the on-screen pedal and wheel for 60 s of game time. Reports how many times faster than
// real time the run goes and the cost of one frame (start-up included, spread over the frames).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/App.h"
#include "platform/log/Log.h"

namespace fs = std::filesystem;
using namespace rwd;

namespace {

constexpr std::int64_t kFrames = 3600;  // 60 s of game time at the headless 1/60 s frame

// Skip at once, then accelerate at full right lock: the aircraft circles on the runway for the
// whole minute, so every physics step drives four wheels with steering and gear changes.
const char* const kCircling =
    "5 down 640 360\n"
    "6 up\n"
    "10 press accelerate 1\n"
    "12 down 222 330 2\n"
    "13 move 280 310 2\n"
    "14 move 320 260 2\n"
    "15 move 335 218 2\n";

std::string scriptFile(const char* name, const std::string& text) {
  const fs::path p = fs::temp_directory_path() / name;
  std::ofstream(p) << text;
  return p.string();
}

void runLevel(benchmark::State& state, const std::string& script, std::int64_t frames) {
  Log::setLevel(LogLevel::Off);
  for (auto _ : state) {
    App app;
    Options o;
    o.mode = RunMode::Headless;
    o.scene = "LEVEL1";
    o.frames = frames;
    o.inputScript = script;
    o.dataDir = (fs::temp_directory_path() / "rwd-bench-level-data").string();
    o.logLevel = "off";
    if (app.run(o) != 0) state.SkipWithError("LEVEL1 did not run");
  }
  state.counters["us_per_frame"] = benchmark::Counter(
      static_cast<double>(frames) / 1e6, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["x_realtime"] =
      benchmark::Counter(static_cast<double>(frames) / 60.0, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_Level1Taxi60s(benchmark::State& state) {
  static const std::string script = scriptFile("rwd-bench-circling.txt", kCircling);
  runLevel(state, script, kFrames);
}

// The scripted drive into the bay and the 7 s of circling before the result screen.
void BM_Level1ParkScript(benchmark::State& state) {
  static const std::string script = [] {
    std::ifstream in(std::string(RWD_BENCH_DIR) + "/../tests/driving/park_level1.txt");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return scriptFile("rwd-bench-park.txt", text);
  }();
  runLevel(state, script, 1960);
}

}  // namespace

BENCHMARK(BM_Level1Taxi60s)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_Level1ParkScript)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK_MAIN();
