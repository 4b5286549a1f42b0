// Every level with every aircraft, flown by the autopilot (tests/autopilot/pilot) through the
// on-screen controls: whether it parked, the rated seconds and the stars, as counters of one
// benchmark per level and aircraft and as a table on stdout at the end. The aircraft are the
// keys flight11 ... flight53 whose prefabs are built, else flight51 alone.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "autopilot/pilot/AutopilotRun.h"
#include "platform/log/Log.h"

namespace {

struct Row {
  std::string level, aircraft;
  AutopilotRun last;
};

std::vector<Row>& rows() {
  static std::vector<Row> r;
  return r;
}

void fly(benchmark::State& state, std::size_t row) {
  Row& r = rows()[row];
  for (auto _ : state) {
    AutopilotRun run;
    run.level = r.level;
    run.aircraft = r.aircraft;
    run.fly();
    r.last = run;
  }
  state.counters["parked"] = r.last.parked ? 1 : 0;
  state.counters["rated_s"] = r.last.parked ? r.last.seconds() : 0;
  state.counters["stars"] = r.last.stars;
  state.counters["frames"] = static_cast<double>(r.last.frames);
  if (!r.last.parked) state.SetLabel(r.last.why);
}

}  // namespace

int main(int argc, char** argv) {
  rwd::Log::setLevel(rwd::LogLevel::Off);
  for (const std::string& level : AutopilotRun::levels()) {
    for (const std::string& aircraft : AutopilotRun::aircraftKeys()) rows().push_back({level, aircraft, {}});
  }
  for (std::size_t i = 0; i < rows().size(); ++i) {
    benchmark::RegisterBenchmark(("BM_Autopilot/" + rows()[i].level + "/" + rows()[i].aircraft).c_str(),
                                 [i](benchmark::State& s) { fly(s, i); })
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::printf("\n%-8s %-9s %-7s %8s %5s  %s\n", "level", "aircraft", "parked", "seconds", "stars", "why not");
  int parked = 0;
  for (const Row& r : rows()) {
    if (r.last.level.empty() || r.last.frames == 0) continue;  // filtered out
    parked += r.last.parked ? 1 : 0;
    std::printf("%-8s %-9s %-7s %8.0f %5d  %s\n", r.level.c_str(), r.aircraft.c_str(), r.last.parked ? "yes" : "no",
                r.last.parked ? r.last.seconds() : 0.f, r.last.stars, r.last.why.c_str());
  }
  std::printf("%d parked of %zu\n", parked, rows().size());
  return 0;
}
