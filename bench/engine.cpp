// Engine core costs: the headless frame loop (empty, and 500 objects each with a frame step)
// and building a scene file of 500 objects.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/App.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/log/Log.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/CoreServices.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Clock.h"
#include "platform/time/Routines.h"

namespace fs = std::filesystem;
using namespace rwd;

namespace {

// Turns its object about the y axis. The angle grows by speed times the frame's delta, in degrees,
// and is never wrapped; the whole rotation is rebuilt from it each frame, so each of the 500
// objects pays for one quaternion and one transform write.
struct Spinner : Behaviour {
  float speed = 90.f;
  float angle = 0.f;
  void onFrame() override {
    angle += speed * time().deltaTime();
    object().setLocalRotation(glm::angleAxis(glm::radians(angle), glm::vec3(0, 1, 0)));
  }
};

// The name must equal the "class" string written by benchAssets(), and the registration must be in
// place before Bench500 is built. App gets it through registerExtra, BM_LoadScene500 calls it
// directly.
void registerBench(ClassRegistry& r) {
  r.add<Spinner>("BenchSpinner", [](ClassBuilder<Spinner>& c) { c.field("speed", &Spinner::speed); });
}

// A throwaway assets folder holding the two benchmark scenes.
const std::string& benchAssets() {
  // The static initialiser runs once per process, so both scene files are written on the first
  // call and later calls only return the path.
  static const std::string dir = [] {
    const fs::path d = fs::temp_directory_path() / "rwd-bench-assets";
    fs::create_directories(d / "scenes");
    std::error_code ec;
    // The error_code overload keeps a link left by an earlier run from throwing.
    fs::create_directory_symlink(fs::path(RWD_DEFAULT_ASSETS) / "content", d / "content", ec);
    nlohmann::json objs = nlohmann::json::array();
    // Lays the objects out in 25 columns and 20 rows with speeds from 10 to 16: object 37 stands
    // at x 12, z 1 and turns at 12 degrees per second.
    for (int i = 0; i < 500; ++i) {
      objs.push_back({{"name", "spinner" + std::to_string(i)},
                      {"position", {i % 25, 0, i / 25}},
                      {"components", {{{"class", "BenchSpinner"}, {"speed", 10 + i % 7}}}}});
    }
    std::ofstream(d / "scenes" / "Bench500.json") << nlohmann::json{{"objects", objs}}.dump();
    std::ofstream(d / "scenes" / "Empty.json") << R"({"objects": []})";
    return d.string();
  }();
  return dir;
}

void runFrames(benchmark::State& state, const char* scene) {
  // Also scales the counter below: a 30 ms run gives 0.03 s / 0.003 = 10 us per frame.
  const std::int64_t frames = 3000;
  Log::setLevel(LogLevel::Off);
  for (auto _ : state) {
    App app;
    app.registerExtra = registerBench;
    Options o;
    o.mode = RunMode::Headless;
    o.scene = scene;
    o.frames = frames;
    o.assetsDir = benchAssets();
    o.dataDir = (fs::temp_directory_path() / "rwd-bench-data").string();
    o.logLevel = "off";
    if (app.run(o) != 0) state.SkipWithError("run failed");
  }
  // Inverted rate of frames per microsecond: microseconds per frame.
  state.counters["us_per_frame"] = benchmark::Counter(
      static_cast<double>(frames) / 1e6, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Whole runs include start-up (store, physics world, scene build); 3000 frames make it small.
void BM_HeadlessFrameEmpty(benchmark::State& state) { runFrames(state, "Empty"); }
void BM_HeadlessFrame500Behaviours(benchmark::State& state) { runFrames(state, "Bench500"); }

void BM_LoadScene500(benchmark::State& state) {
  CoreServices core;
  registerBench(core.registry);
  // Declared after core, so it is destroyed before the engine it was built on.
  SceneManager scenes(core.engine, benchAssets());
  core.engine.scenes = &scenes;
  Log::setLevel(LogLevel::Off);
  std::string err;
  for (auto _ : state) {
    // Only the load is repeated; engine, registry and manager are shared by the iterations.
    if (!scenes.loadNow("Bench500", err)) state.SkipWithError(err.c_str());
  }
}

}  // namespace

BENCHMARK(BM_HeadlessFrameEmpty)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_HeadlessFrame500Behaviours)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_LoadScene500)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_MAIN();
