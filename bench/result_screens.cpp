// Scene change cost of the result screens: building the scene from its file and its first frame
// step, in which each screen lays out its widgets, saves the progress (level complete, here
// into a memory store) and starts its tweens. No renderer, so textures are not uploaded; the
// screens' own waits (the 1 s before the buttons slide in) are not part of it. Goal: under
// 20 ms a change.
#include <benchmark/benchmark.h>

#include <string>

#include "app/GameClasses.h"
#include "platform/log/Log.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/CoreServices.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/MemoryStore.h"
#include "platform/time/Clock.h"
#include "platform/tween/Tweens.h"

using namespace rwd;

namespace {

void changeTo(benchmark::State& state, const char* scene) {
  CoreServices core;
  registerGameClasses(core.registry);
  MemoryStore store;
  Tweens tweens;
  core.engine.store = &store;
  core.engine.tweens = &tweens;
  SceneManager scenes(core.engine, RWD_DEFAULT_ASSETS);
  core.engine.scenes = &scenes;
  Log::setLevel(LogLevel::Off);
  std::string err;
  for (auto _ : state) {
    if (!scenes.loadNow(scene, err)) state.SkipWithError(err.c_str());
    core.clock.beginFrame(1.f / 60.f);
    tweens.beginFrame();
    scenes.runFrame();
    tweens.update(core.clock.deltaTime());
    scenes.endFrame();
  }
}

void BM_SceneChangeLevelcomplete(benchmark::State& state) { changeTo(state, "levelcomplete"); }
void BM_SceneChangeLevelfail(benchmark::State& state) { changeTo(state, "levelfail"); }
void BM_SceneChangeGamewin(benchmark::State& state) { changeTo(state, "gamewin"); }

}  // namespace

BENCHMARK(BM_SceneChangeLevelcomplete)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_SceneChangeLevelfail)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_SceneChangeGamewin)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_MAIN();
