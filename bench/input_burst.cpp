// Input lines that all fall on one frame: each re-press of a lifted finger adds a record that
// waits for its own frame, so a script (or a flood of touch events) of N lines must cost time in
// proportion to N. Range: the number of lines, tapping finger 0 down and up again and again.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/input/Input.h"
#include "platform/input/ScriptInput.h"

namespace {

void BM_InputBurstOnOneFrame(benchmark::State& state) {
  const auto lines = static_cast<std::size_t>(state.range(0));
  std::string text;
  for (std::size_t i = 0; i < lines; ++i) text += i % 2 ? "0 up\n" : "0 down 100 200\n";
  rwd::ScriptInput script;
  std::string error;
  if (!script.parse(text, "burst", error)) state.SkipWithError(error.c_str());
  for (auto _ : state) {
    state.PauseTiming();
    rwd::ScriptInput run = script;  // a fresh copy: apply() consumes the events it hands out
    rwd::Input input;
    state.ResumeTiming();
    run.apply(0, input);
    input.beginFrame(1.f / 60.f);
    benchmark::DoNotOptimize(input.touchCount());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(lines));
}
BENCHMARK(BM_InputBurstOnOneFrame)->Arg(5000)->Arg(50000)->Arg(500000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
BENCHMARK_MAIN();
