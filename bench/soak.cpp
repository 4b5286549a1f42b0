// Soak figures. Headless: 1000 scene changes through the whole flow and one hour of game time
// in a level, with the process's peak and current memory after 100 and after 1000 changes (flat
// memory: the two agree), the open file handles before and after, what the mesh and texture
// caches hold, and how many seconds of game time one second of wall time plays. Offscreen (GL):
// three rounds of the flow, with what the GL texture table holds after each. Long (a minute or
// two in the release build): run it by hand, not in CI; tests/soak has the short, bounded checks.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/App.h"
#include "platform/render/GlTextures.h"
#include "platform/render/HeadlessTextures.h"
#include "platform/render/MeshCache.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneManager.h"
#include "support/SceneFlow.h"

namespace fs = std::filesystem;
using namespace rwd;

namespace {

using sceneflow::kFlow;
using sceneflow::kFramesPerScene;
using sceneflow::openFiles;

// A line of /proc/self/status ("VmHWM", "VmRSS") in megabytes.
double statusMb(const std::string& key) {
  std::ifstream in("/proc/self/status");
  for (std::string line; std::getline(in, line);) {
    if (line.rfind(key + ":", 0) == 0) return std::stod(line.substr(key.size() + 1)) / 1024.0;
  }
  return 0.0;
}

Options headless(const std::string& scene, std::int64_t frames) {
  Options o;
  o.mode = RunMode::Headless;
  o.scene = scene;
  o.frames = frames;
  o.dataDir = (fs::temp_directory_path() / "rwd-bench-soak-data").string();
  o.logLevel = "off";
  return o;
}

void BM_SoakSceneChanges(benchmark::State& state) {
  constexpr int kChanges = 1000;
  for (auto _ : state) {
    const int filesBefore = openFiles();
    int changes = 0, filesAt100 = 0, filesAt1000 = 0;
    double peakAt100 = 0, rssAt100 = 0, peakAt1000 = 0, rssAt1000 = 0;
    std::size_t meshesAt100 = 0, meshesAt1000 = 0, texturesAt100 = 0, texturesAt1000 = 0;
    {
      App app;
      app.afterFrame = [&](std::int64_t frame, Engine& e) {
        if (frame % kFramesPerScene != kFramesPerScene - 1 || changes >= kChanges) return;
        e.scenes->load(kFlow[changes % std::size(kFlow)]);
        if (++changes == 100 || changes == kChanges) {
          const bool first = changes == 100;
          (first ? peakAt100 : peakAt1000) = statusMb("VmHWM");
          (first ? rssAt100 : rssAt1000) = statusMb("VmRSS");
          (first ? filesAt100 : filesAt1000) = openFiles();
          (first ? meshesAt100 : meshesAt1000) = MeshCache::shared().size();
          (first ? texturesAt100 : texturesAt1000) = static_cast<HeadlessTextures&>(*e.textures).size();
        }
      };
      if (app.run(headless("Menu", std::int64_t{kChanges + 1} * kFramesPerScene)) != 0)
        state.SkipWithError("the flow did not run");
    }
    state.counters["peak_rss_mb_at_100"] = peakAt100;
    state.counters["peak_rss_mb_at_1000"] = peakAt1000;
    state.counters["rss_mb_at_100"] = rssAt100;
    state.counters["rss_mb_at_1000"] = rssAt1000;
    state.counters["files_before"] = filesBefore;
    state.counters["files_at_100"] = filesAt100;
    state.counters["files_at_1000"] = filesAt1000;
    state.counters["files_after"] = openFiles();
    state.counters["meshes_at_100"] = static_cast<double>(meshesAt100);
    state.counters["meshes_at_1000"] = static_cast<double>(meshesAt1000);
    state.counters["textures_at_100"] = static_cast<double>(texturesAt100);
    state.counters["textures_at_1000"] = static_cast<double>(texturesAt1000);
  }
}

void BM_SoakLevelHour(benchmark::State& state) {
  constexpr std::int64_t kFrames = 60 * 60 * 60;  // one hour at the headless 1/60 s frame
  // Skip the intro, then accelerate at full right lock: the aircraft circles for the whole hour.
  const fs::path script = fs::temp_directory_path() / "rwd-bench-soak-circling.txt";
  std::ofstream(script) << "5 down 640 360\n6 up\n10 press accelerate 1\n12 down 222 330 2\n13 move 280 310 2\n"
                           "14 move 320 260 2\n15 move 335 218 2\n";
  for (auto _ : state) {
    const int filesBefore = openFiles();
    double rssAt5Min = 0, rssAtHour = 0;
    std::uint64_t behavioursAt5Min = 0, behavioursAtHour = 0;
    const auto start = std::chrono::steady_clock::now();
    {
      App app;
      app.afterFrame = [&](std::int64_t frame, Engine& e) {
        if (frame == 5 * 60 * 60 || frame == kFrames - 1) {
          const bool first = frame < kFrames - 1;
          (first ? rssAt5Min : rssAtHour) = statusMb("VmRSS");
          (first ? behavioursAt5Min : behavioursAtHour) = static_cast<SceneManager&>(*e.scenes).behaviourCount();
        }
      };
      Options o = headless("LEVEL1", kFrames);
      o.inputScript = script.string();
      if (app.run(o) != 0) state.SkipWithError("LEVEL1 did not run");
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.counters["game_s_per_wall_s"] = static_cast<double>(kFrames) / 60.0 / wall;
    state.counters["rss_mb_at_5min"] = rssAt5Min;
    state.counters["rss_mb_at_60min"] = rssAtHour;
    state.counters["behaviours_at_5min"] = static_cast<double>(behavioursAt5Min);
    state.counters["behaviours_at_60min"] = static_cast<double>(behavioursAtHour);
    state.counters["files_before"] = filesBefore;
    state.counters["files_after"] = openFiles();
  }
}

// Three rounds of the flow drawn offscreen: what the GL texture table holds at the end of each
// round (the first fills it; the later ones must find it as they left it).
void BM_SoakOffscreenRounds(benchmark::State& state) {
  constexpr int kRounds = 3;
  constexpr int kChanges = kRounds * static_cast<int>(std::size(kFlow));
  for (auto _ : state) {
    int changes = 0;
    std::vector<std::size_t> textures;
    {
      App app;
      app.afterFrame = [&](std::int64_t frame, Engine& e) {
        if (frame % kFramesPerScene != kFramesPerScene - 1 || changes > kChanges) return;
        if (changes > 0 && changes % std::size(kFlow) == 0) textures.push_back(dynamic_cast<GlTextures&>(*e.textures).size());
        if (changes < kChanges) e.scenes->load(kFlow[changes % std::size(kFlow)]);
        ++changes;
      };
      Options o = headless("Menu", std::int64_t{kChanges + 2} * kFramesPerScene);
      o.mode = RunMode::Offscreen;
      if (app.run(o) != 0) state.SkipWithError("the flow did not run offscreen");
    }
    for (std::size_t i = 0; i < textures.size(); ++i)
      state.counters["gl_textures_round" + std::to_string(i + 1)] = static_cast<double>(textures[i]);
  }
}

}  // namespace

BENCHMARK(BM_SoakSceneChanges)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_SoakLevelHour)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_SoakOffscreenRounds)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK_MAIN();
