// The real game offscreen at 1280x720 in LEVEL1, driven by the scripted drive into the bay
// (tests/driving/park_level1.txt): the landing intro is skipped at frame 30 and the aircraft
// taxis from frame 40 until it stops in the bay at frame 1485. Reports, over the taxiing frames,
// the median and 95th percentile of the render+present time (until the rasteriser is done) and
// of the whole frame, plus the draw calls, triangles and overlay quads of a median frame.
// The game's own settings apply (4x multisampling); RWD_LEVEL_MSAA sets the samples instead
// (0: off). RWD_LEVEL_FRAMES shortens the run (profiling); RWD_LEVEL_SHOT writes the last
// frame as PNG.
#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/App.h"
#include "platform/log/Log.h"
#include "platform/render/Renderer.h"
#include "Stats.h"

namespace fs = std::filesystem;
using namespace rwd;

namespace {

constexpr std::int64_t kTaxiFirst = 40;   // the pedal goes down
constexpr std::int64_t kTaxiLast = 1485;  // the pedal comes up in the bay
constexpr std::int64_t kWarmFrames = 10;  // textures and meshes of the first frames load lazily

struct Frame {
  double renderMs;
  double totalMs;
  RenderStats stats;
};

void BM_Level1TaxiOffscreen(benchmark::State& state) {
  Log::setLevel(LogLevel::Off);
  std::int64_t frames = kTaxiLast;
  if (const char* f = std::getenv("RWD_LEVEL_FRAMES")) frames = std::max<std::int64_t>(kTaxiFirst + 2, std::atoll(f));
  std::vector<Frame> taxi, intro;
  for (auto _ : state) {
    taxi.clear();
    intro.clear();
    App app;
    Options o;
    o.mode = RunMode::Offscreen;
    o.scene = "LEVEL1";
    o.frames = frames;
    o.inputScript = std::string(RWD_BENCH_DIR) + "/../tests/driving/park_level1.txt";
    o.dataDir = (fs::temp_directory_path() / ("rwd-bench-level-render-" + std::to_string(::getpid()))).string();
    o.logLevel = "off";
    if (const char* shot = std::getenv("RWD_LEVEL_SHOT")) o.screenshot = shot;
    if (const char* msaa = std::getenv("RWD_LEVEL_MSAA")) o.msaa = std::atoi(msaa);
    auto last = std::chrono::steady_clock::now();
    app.afterFrame = [&](std::int64_t frame, Engine&) {
      // The software rasteriser runs behind the calls; a frame ends when its pixels are done.
      const auto presented = std::chrono::steady_clock::now();
      glFinish();
      const auto now = std::chrono::steady_clock::now();
      const RenderStats st = lastPresentedStats();
      const double total = std::chrono::duration<double, std::milli>(now - last).count();
      last = now;
      // Render+present plus whatever of it the rasteriser still had to finish.
      const double tail = std::chrono::duration<double, std::milli>(now - presented).count();
      const Frame f{st.renderMs + tail, total, st};
      if (frame >= kWarmFrames && frame < 30) intro.push_back(f);
      if (frame >= kTaxiFirst) taxi.push_back(f);
    };
    // The first frame's timing includes loading the scene; it is in neither set.
    if (app.run(o) != 0) state.SkipWithError("LEVEL1 did not run offscreen (no GL context?)");
    std::error_code ec;
    fs::remove_all(o.dataDir, ec);
  }
  if (taxi.empty()) return;
  auto column = [](const std::vector<Frame>& v, double Frame::*m) {
    std::vector<double> out;
    for (const Frame& f : v) out.push_back(f.*m);
    return out;
  };
  std::vector<Frame> byRender = taxi;
  std::sort(byRender.begin(), byRender.end(), [](const Frame& a, const Frame& b) { return a.renderMs < b.renderMs; });
  const RenderStats& mid = byRender[byRender.size() / 2].stats;
  state.counters["render_median_ms"] = percentile(column(taxi, &Frame::renderMs), 50);
  state.counters["render_p95_ms"] = percentile(column(taxi, &Frame::renderMs), 95);
  state.counters["frame_median_ms"] = percentile(column(taxi, &Frame::totalMs), 50);
  state.counters["frame_p95_ms"] = percentile(column(taxi, &Frame::totalMs), 95);
  state.counters["intro_render_median_ms"] = percentile(column(intro, &Frame::renderMs), 50);
  state.counters["draw_calls"] = mid.drawCalls;
  state.counters["triangles"] = mid.triangles;
  state.counters["overlay_quads"] = mid.overlayQuads;
  state.counters["objects_drawn"] = mid.objectsDrawn;
  state.counters["shadow_casters"] = mid.shadowCasters;
  state.counters["ground_pieces"] = mid.groundPieces;
  state.counters["gl_errors"] = mid.glErrors;
}

// Every level with its intro skipped: the follow camera behind the aircraft on the runway, the
// whole airport in view (frames 60 to 300, the aircraft standing). Names the heaviest level.
void BM_LevelAfterSkipOffscreen(benchmark::State& state) {
  Log::setLevel(LogLevel::Off);
  const std::string level = "LEVEL" + std::to_string(state.range(0));
  const fs::path dir = fs::temp_directory_path() / ("rwd-bench-levels-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::string script = (dir / "skip.txt").string();
  std::ofstream(script) << "30 keydown space\n31 keyup space\n";
  std::vector<double> ms;
  for (auto _ : state) {
    ms.clear();
    App app;
    Options o;
    o.mode = RunMode::Offscreen;
    o.scene = level;
    o.frames = 300;
    o.inputScript = script;
    o.dataDir = (dir / "data").string();
    o.logLevel = "off";
    auto last = std::chrono::steady_clock::now();
    app.afterFrame = [&](std::int64_t frame, Engine&) {
      glFinish();
      const auto now = std::chrono::steady_clock::now();
      if (frame >= 60) ms.push_back(std::chrono::duration<double, std::milli>(now - last).count());
      last = now;
    };
    if (app.run(o) != 0) state.SkipWithError((level + " did not run offscreen").c_str());
  }
  std::error_code ec;
  fs::remove_all(dir, ec);
  state.counters["frame_median_ms"] = percentile(ms, 50);
  state.counters["frame_p95_ms"] = percentile(ms, 95);
  state.counters["triangles"] = lastPresentedStats().triangles;
  state.counters["draw_calls"] = lastPresentedStats().drawCalls;
}

}  // namespace

BENCHMARK(BM_Level1TaxiOffscreen)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_LevelAfterSkipOffscreen)->DenseRange(1, 10)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_MAIN();
