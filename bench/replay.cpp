// Replays and the ghost. BM_GhostOffscreen: LEVEL1 offscreen at 1280x720 driven by the keyboard
// script (tests/driving/park_level1_keyboard.txt) with the touch script's parked run as the
// best run, the ghost setting on (1) or off (0); reports, over the frames from the end of the
// intro, the median and 95th percentile of the whole frame and of render+present (until the
// rasteriser is done). BM_ReplaySize60s: the replay a 60 s attempt leaves, headless: the arrow
// keys tapped twice a second (0), and a finger on the steering wheel that moves every frame (1,
// about the most input a player gives); its bytes, and the bytes of poses a won run as long keeps.
#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "level/controls/steerworking.h"
#include "app/App.h"
#include "platform/log/Log.h"
#include "platform/render/Renderer.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/Settings.h"
#include "Stats.h"

using namespace game;

namespace fs = std::filesystem;
using namespace rwd;

namespace {

std::string script(const char* name) { return std::string(RWD_BENCH_DIR) + "/../tests/driving/" + name; }

fs::path benchDir(const char* what) {
  return fs::temp_directory_path() / ("rwd-bench-" + std::string(what) + "-" + std::to_string(::getpid()));
}

int runHeadless(const std::string& input, const std::string& dataDir, std::int64_t frames) {
  App app;
  Options o;
  o.mode = RunMode::Headless;
  o.scene = "LEVEL1";
  o.frames = frames;
  o.inputScript = input;
  o.dataDir = dataDir;
  o.logLevel = "off";
  return app.run(o);
}

void BM_GhostOffscreen(benchmark::State& state) {
  Log::setLevel(LogLevel::Off);
  const fs::path dir = benchDir("ghost");
  std::error_code ec;
  fs::remove_all(dir, ec);
  const std::string data = (dir / "data").string();
  if (runHeadless(script("park_level1.txt"), data, 1100) != 0) state.SkipWithError("the best run did not run");
  std::vector<double> frameMs, renderMs;
  double drawn = 0;
  for (auto _ : state) {
    frameMs.clear();
    renderMs.clear();
    // The best run stays; only the setting changes.
    openStore(data)->setInt(settings::kGhost, static_cast<int>(state.range(0)));
    fs::remove(fs::path(data) / "replays" / "LEVEL1_flight51_0.rwdr", ec);
    App app;
    Options o;
    o.mode = RunMode::Offscreen;
    o.scene = "LEVEL1";
    o.frames = 1100;
    o.inputScript = script("park_level1_keyboard.txt");
    o.dataDir = data;
    o.logLevel = "off";
    auto last = std::chrono::steady_clock::now();
    app.afterFrame = [&](std::int64_t, Engine&) {
      const auto presented = std::chrono::steady_clock::now();
      glFinish();
      const auto now = std::chrono::steady_clock::now();
      const RenderStats st = lastPresentedStats();
      if (steerworking::Shownow) {
        frameMs.push_back(std::chrono::duration<double, std::milli>(now - last).count());
        renderMs.push_back(st.renderMs + std::chrono::duration<double, std::milli>(now - presented).count());
        drawn = st.objectsDrawn;
      }
      last = now;
    };
    if (app.run(o) != 0) state.SkipWithError("LEVEL1 did not run offscreen (no GL context?)");
  }
  fs::remove_all(dir, ec);
  state.counters["frame_median_ms"] = percentile(frameMs, 50);
  state.counters["frame_p95_ms"] = percentile(frameMs, 95);
  state.counters["render_median_ms"] = percentile(renderMs, 50);
  state.counters["render_p95_ms"] = percentile(renderMs, 95);
  state.counters["objects_drawn"] = drawn;
  state.counters["frames"] = static_cast<double>(frameMs.size());
}

void BM_ReplaySize60s(benchmark::State& state) {
  Log::setLevel(LogLevel::Off);
  const fs::path dir = benchDir("replay-size");
  std::error_code ec;
  double replayBytes = 0, poseBytes = 0, attemptFrames = 0;
  for (auto _ : state) {
    fs::remove_all(dir, ec);
    fs::create_directories(dir);
    const std::string input = (dir / "input.txt").string();
    {
      std::ofstream out(input);
      // Skip the intro; the aircraft stands on the brake for the whole minute, so the attempt
      // neither parks nor crashes.
      out << "30 keydown space\n31 keyup space\n40 keydown down\n";
      if (state.range(0) == 0) {
        // The arrows tapped twice a second: a keyboard player steering all the time.
        for (int f = 60; f < 3600; f += 30)
          out << f << " keydown " << (f % 60 ? "left" : "right") << '\n'
              << f + 20 << " keyup " << (f % 60 ? "left" : "right") << '\n';
      } else {
        // A finger on the wheel that moves every frame.
        out << "60 down 222 330 2\n";
        for (int f = 61; f < 3600; ++f) out << f << " move " << 222 + (f % 120 - 60) << ' ' << 330 - (f % 37) << " 2\n";
      }
    }
    if (runHeadless(input, (dir / "data").string(), 3600) != 0) state.SkipWithError("the run failed");
    replayBytes = 0;
    for (const auto& e : fs::directory_iterator(dir / "data" / "replays", ec)) {
      replayBytes += static_cast<double>(fs::file_size(e.path()));
      // The attempt's frames, from its end line.
      std::ifstream in(e.path());
      std::string line;
      while (std::getline(in, line)) {
        if (line.rfind("#@ end ", 0) == 0) attemptFrames = std::stod(line.substr(7));
      }
    }
    // A won run of the same length would keep this many bytes of poses for its ghost.
    poseBytes = 12.0 + 24.0 * (attemptFrames - 40);
  }
  fs::remove_all(dir, ec);
  state.counters["replay_bytes"] = replayBytes;
  state.counters["pose_bytes"] = poseBytes;
  state.counters["attempt_frames"] = attemptFrames;
}

}  // namespace

BENCHMARK(BM_GhostOffscreen)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_ReplaySize60s)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_MAIN();
