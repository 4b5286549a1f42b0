// Scene change cost of the main menu and settings screens: a headless run that asks for the
// screen again after every frame, so each frame builds the scene from its file, lays it out and
// starts its tweens (the mandated waits are not part of it). The cost of one change is the time
// per frame; a run of plain frames on the same screen gives the frame's own share.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "app/App.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneManager.h"

namespace fs = std::filesystem;
using namespace rwd;

namespace {

void runScreen(benchmark::State& state, const char* scene, bool reload, RunMode mode = RunMode::Headless) {
  const std::int64_t frames = 600;
  Log::setLevel(LogLevel::Off);
  for (auto _ : state) {
    App app;
    double changes = 0.0;
    std::int64_t count = 0;
    auto last = std::chrono::steady_clock::now();
    app.afterFrame = [&](std::int64_t f, Engine& e) {
      const auto now = std::chrono::steady_clock::now();
      // The first frames include start-up; time the steady part only.
      if (f > 10) {
        changes += std::chrono::duration<double, std::milli>(now - last).count();
        ++count;
      }
      last = now;
      if (reload) e.scenes->load(scene);
    };
    Options o;
    o.mode = mode;
    o.scene = scene;
    o.frames = frames;
    o.dataDir = (fs::temp_directory_path() / "rwd-bench-screens").string();
    o.logLevel = "off";
    if (app.run(o) != 0) state.SkipWithError("run failed");
    state.counters["ms_per_frame"] = count ? changes / static_cast<double>(count) : 0.0;
  }
}

void BM_MenuChange(benchmark::State& s) { runScreen(s, "Menu", true); }
void BM_SettingsChange(benchmark::State& s) { runScreen(s, "settingsnew", true); }
void BM_SecondSettingsChange(benchmark::State& s) { runScreen(s, "settings", true); }
void BM_MenuFrame(benchmark::State& s) { runScreen(s, "Menu", false); }
// Drawn offscreen (GLES 3 through EGL): the change then also includes the first draw.
void BM_MenuChangeOffscreen(benchmark::State& s) { runScreen(s, "Menu", true, RunMode::Offscreen); }
void BM_SettingsChangeOffscreen(benchmark::State& s) { runScreen(s, "settingsnew", true, RunMode::Offscreen); }
void BM_SecondSettingsChangeOffscreen(benchmark::State& s) { runScreen(s, "settings", true, RunMode::Offscreen); }
void BM_MenuFrameOffscreen(benchmark::State& s) { runScreen(s, "Menu", false, RunMode::Offscreen); }

}  // namespace

BENCHMARK(BM_MenuChange)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_SettingsChange)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_SecondSettingsChange)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_MenuChangeOffscreen)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_SettingsChangeOffscreen)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_SecondSettingsChangeOffscreen)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_MenuFrameOffscreen)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK_MAIN();
