// The docking guidance's costs.
// BM_ClearanceSensors/N: the clearance sensors' rays in level N (headless, the real level and
// aircraft): the landing intro is skipped at frame 30 and, in LEVEL1, the aircraft taxis the
// scripted park (tests/driving/park_level1.txt); elsewhere it stands on the runway. Each frame
// from 40 on the sensors measure once from the aircraft's pose, as every physics step does;
// reports the median and the 99th percentile of one measurement in microseconds.
// BM_GuidanceFrameOffscreen/G: LEVEL1 offscreen at 1280x720 along the scripted park, with the
// guidance setting G (1 on: the board and the sensors; 0 off); reports the median and the 95th
// percentile of the whole frame and of render+present (until the rasteriser is done) over frames
// 600 to 900, where the board is awake and in view, and the mean draw calls, triangles and
// objects drawn there (which, unlike the times, do not depend on the machine's load). RWD_GUIDE_LAST ends the run earlier (profiling).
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

#include "level/guidance/ClearanceSensor.h"
#include "app/App.h"
#include "platform/log/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Scenes.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/Settings.h"
#include "Stats.h"

using namespace game;

namespace fs = std::filesystem;
using namespace rwd;

namespace {

std::string dataDir(const char* what) {
  return (fs::temp_directory_path() / ("rwd-bench-guidance-" + std::string(what) + std::to_string(::getpid()))).string();
}

void BM_ClearanceSensors(benchmark::State& state) {
  Log::setLevel(LogLevel::Off);
  const int level = static_cast<int>(state.range(0));
  const std::string dir = dataDir("sensors");
  fs::create_directories(dir);
  const std::string skip = dir + "/skip.txt";
  std::ofstream(skip) << "30 keydown space\n31 keyup space\n";
  std::vector<double> us;
  for (auto _ : state) {
    us.clear();
    App app;
    Options o;
    o.mode = RunMode::Headless;
    o.scene = "LEVEL" + std::to_string(level);
    o.frames = level == 1 ? 1100 : 400;
    o.inputScript = level == 1 ? std::string(RWD_BENCH_DIR) + "/../tests/driving/park_level1.txt" : skip;
    o.dataDir = dir + "/data";
    o.logLevel = "off";
    ClearanceSensor sensor;
    SceneObject* plane = nullptr;
    float sink = 0.f;
    app.afterFrame = [&](std::int64_t frame, Engine& e) {
      if (frame < 40) return;
      if (!plane) {
        SceneObject* nose = e.scenes->find("frontcheck");
        ClearanceSensor::Bounds b;
        if (!nose || !nose->parent() || !ClearanceSensor::boundsOf(*nose->parent(), b)) return;
        plane = nose->parent();
        sensor.setBounds(b);
      }
      const RigidBody* body = plane->getComponent<RigidBody>();
      const auto t0 = std::chrono::steady_clock::now();
      const ClearanceSensor::Reading r = sensor.measure(*e.physics, *plane, body);
      const auto t1 = std::chrono::steady_clock::now();
      sink += r[0];
      us.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    };
    if (app.run(o) != 0) state.SkipWithError("the level did not run");
    benchmark::DoNotOptimize(sink);
  }
  std::error_code ec;
  fs::remove_all(dir, ec);
  state.counters["rays"] = 10;
  state.counters["measure_median_us"] = percentile(us, 50);
  state.counters["measure_p99_us"] = percentile(us, 99);
}

void BM_GuidanceFrameOffscreen(benchmark::State& state) {
  Log::setLevel(LogLevel::Off);
  const int guidance = static_cast<int>(state.range(0));
  std::int64_t last = 900;
  if (const char* f = std::getenv("RWD_GUIDE_LAST")) last = std::max<std::int64_t>(610, std::atoll(f));
  std::vector<double> ms, render;
  double draws = 0.0, triangles = 0.0, objects = 0.0;
  for (auto _ : state) {
    ms.clear();
    render.clear();
    draws = triangles = objects = 0.0;
    const std::string dir = dataDir("frame");
    {
      auto store = openStore(dir);
      store->setInt(settings::kGuidance, guidance);
    }
    App app;
    Options o;
    o.mode = RunMode::Offscreen;
    o.scene = "LEVEL1";
    o.frames = last + 1;
    o.inputScript = std::string(RWD_BENCH_DIR) + "/../tests/driving/park_level1.txt";
    o.dataDir = dir;
    o.logLevel = "off";
    auto before = std::chrono::steady_clock::now();
    app.afterFrame = [&](std::int64_t frame, Engine&) {
      const auto presented = std::chrono::steady_clock::now();
      glFinish();
      const auto now = std::chrono::steady_clock::now();
      if (frame >= 600) {
        const RenderStats st = lastPresentedStats();
        ms.push_back(std::chrono::duration<double, std::milli>(now - before).count());
        render.push_back(st.renderMs + std::chrono::duration<double, std::milli>(now - presented).count());
        draws += st.drawCalls;
        triangles += st.triangles;
        objects += st.objectsDrawn;
      }
      before = now;
    };
    if (app.run(o) != 0) state.SkipWithError("LEVEL1 did not run offscreen (no GL context?)");
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  const double n = std::max<double>(1.0, static_cast<double>(ms.size()));
  state.counters["frame_median_ms"] = percentile(ms, 50);
  state.counters["frame_p95_ms"] = percentile(ms, 95);
  state.counters["render_median_ms"] = percentile(render, 50);
  state.counters["render_p95_ms"] = percentile(render, 95);
  state.counters["draw_calls_mean"] = draws / n;
  state.counters["triangles_mean"] = triangles / n;
  state.counters["objects_drawn_mean"] = objects / n;
}

}  // namespace

BENCHMARK(BM_ClearanceSensors)->DenseRange(1, 10)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GuidanceFrameOffscreen)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
