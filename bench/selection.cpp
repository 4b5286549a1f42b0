// The two 3D selection screens of the real game.
//  - BM_AircraftSelectionOffscreen: offscreen at 1280x720 in "TruckSelection" (fifteen aircraft
//    models on the carousel, colour 1 of each shown), the carousel stepped to every aircraft and
//    back by its GUI next and previous buttons; median and 95th percentile of the render+present
//    time (until the rasteriser is done) and of the whole frame, over the frames after warm-up.
//  - BM_SelectionSceneChange: headless, the cost of changing to each screen (discarding the
//    previous scene, building the new one, every onStart with its layout, and its first frame
//    step), as the wall time of the frame in which the change lands minus a plain frame's;
//    the loading screen's 1 s wait is not part of it because the change is requested directly.
#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/App.h"
#include "platform/log/Log.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneManager.h"
#include "Stats.h"

namespace fs = std::filesystem;
using namespace rwd;

namespace {

constexpr std::int64_t kWarmFrames = 10;  // textures and meshes of the first frames load lazily

std::string tempDir(const char* what) {
  return (fs::temp_directory_path() / (std::string("rwd-bench-") + what + "-" + std::to_string(::getpid()))).string();
}

// Presses of the GUI next button (four, to the fifth aircraft), then of the previous button
// (four, back to the first), 40 frames apart, at 1280 x 720.
std::string carouselScript() {
  std::string s;
  std::int64_t f = 20;
  for (int i = 0; i < 4; ++i, f += 40) s += std::to_string(f) + " down 1180 318\n" + std::to_string(f + 1) + " up\n";
  for (int i = 0; i < 4; ++i, f += 40) s += std::to_string(f) + " down 84 318\n" + std::to_string(f + 1) + " up\n";
  return s;
}

void BM_AircraftSelectionOffscreen(benchmark::State& state) {
  Log::setLevel(LogLevel::Off);
  std::vector<double> render, total;
  for (auto _ : state) {
    render.clear();
    total.clear();
    const std::string dir = tempDir("selection");
    fs::create_directories(dir);
    const std::string script = dir + "/carousel.txt";
    std::ofstream(script) << carouselScript();
    App app;
    Options o;
    o.mode = RunMode::Offscreen;
    o.scene = "TruckSelection";
    o.frames = 360;
    o.inputScript = script;
    o.dataDir = dir + "/data";
    o.logLevel = "off";
    auto last = std::chrono::steady_clock::now();
    app.afterFrame = [&](std::int64_t frame, Engine&) {
      const auto presented = std::chrono::steady_clock::now();
      glFinish();
      const auto now = std::chrono::steady_clock::now();
      const double frameMs = std::chrono::duration<double, std::milli>(now - last).count();
      last = now;
      const double tail = std::chrono::duration<double, std::milli>(now - presented).count();
      if (frame >= kWarmFrames) {
        render.push_back(lastPresentedStats().renderMs + tail);
        total.push_back(frameMs);
      }
    };
    if (app.run(o) != 0) state.SkipWithError("TruckSelection did not run offscreen (no GL context?)");
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  state.counters["render_median_ms"] = percentile(render, 50);
  state.counters["render_p95_ms"] = percentile(render, 95);
  state.counters["frame_median_ms"] = percentile(total, 50);
  state.counters["frame_p95_ms"] = percentile(total, 95);
}

void BM_SelectionSceneChange(benchmark::State& state) {
  Log::setLevel(LogLevel::Off);
  constexpr int kChanges = 40;  // of each screen
  std::vector<double> truck, levels, plain;
  for (auto _ : state) {
    truck.clear();
    levels.clear();
    plain.clear();
    App app;
    Options o;
    o.mode = RunMode::Headless;
    o.scene = "Menu";
    o.frames = kChanges * 2 * 4 + 4;
    o.dataDir = tempDir("scene-change");
    o.logLevel = "off";
    auto last = std::chrono::steady_clock::now();
    std::string landing;  // the scene asked for in the frame before
    app.afterFrame = [&](std::int64_t frame, Engine& e) {
      const auto now = std::chrono::steady_clock::now();
      const double ms = std::chrono::duration<double, std::milli>(now - last).count();
      last = now;
      if (landing == "TruckSelection") truck.push_back(ms);
      if (landing == "LEVELSELECTION") levels.push_back(ms);
      if (landing.empty() && frame > 2) plain.push_back(ms);
      landing.clear();
      // Every fourth frame asks for the other screen; the change lands in the next frame.
      if (frame % 4 == 1) {
        landing = (frame / 4) % 2 ? "LEVELSELECTION" : "TruckSelection";
        e.scenes->load(landing);
      }
    };
    if (app.run(o) != 0) state.SkipWithError("the game did not run headless");
    std::error_code ec;
    fs::remove_all(o.dataDir, ec);
  }
  const double base = percentile(plain, 50);
  state.counters["aircraft_selection_change_median_ms"] = percentile(truck, 50) - base;
  state.counters["aircraft_selection_change_p95_ms"] = percentile(truck, 95) - base;
  state.counters["level_selection_change_median_ms"] = percentile(levels, 50) - base;
  state.counters["level_selection_change_p95_ms"] = percentile(levels, 95) - base;
  state.counters["plain_frame_median_ms"] = base;
}

}  // namespace

BENCHMARK(BM_AircraftSelectionOffscreen)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_SelectionSceneChange)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_MAIN();
