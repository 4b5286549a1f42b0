// Start-up cost: from process start to the end of the first frame, for this build and (when
// RWD_BASE_BINARY names one) an older build side by side. Each iteration starts the game binary
// with --frames 1 and waits for it to exit, so the figure covers start, the first frame and a
// quick exit. Offscreen always; in a window only when DISPLAY is set (for example under Xvfb).
// On a busy machine run it with --benchmark_enable_random_interleaving=true so both builds see
// the same load.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace {

const std::string kBinary = RWD_BENCH_BINARY;

bool runOnce(const std::string& binary, const std::vector<std::string>& extra) {
  std::vector<std::string> args{binary, "--frames", "1", "--log-level", "off"};
  args.insert(args.end(), extra.begin(), extra.end());
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  // The sound system's complaints about a machine without sound cards stay out of the report.
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, binary.c_str(), &quiet, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&quiet);
  if (spawned != 0) return false;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void startToFirstFrame(benchmark::State& state, const std::string& binary, std::vector<std::string> extra) {
  if (binary.empty()) {
    state.SkipWithError("no binary (set RWD_BASE_BINARY for the older build)");
    return;
  }
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    if (!runOnce(binary, extra)) {
      state.SkipWithError("the game did not run");
      return;
    }
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
  }
}

std::string baseBinary() {
  const char* b = std::getenv("RWD_BASE_BINARY");
  return b ? b : "";
}

void registerAll() {
  struct Mode {
    const char* name;
    std::vector<std::string> args;
    bool needsDisplay;
  };
  const Mode modes[] = {{"offscreen", {"--offscreen"}, false}, {"window", {}, true}};
  for (const auto& m : modes) {
    if (m.needsDisplay && !std::getenv("DISPLAY")) continue;
    for (const auto& [who, bin] : {std::pair<std::string, std::string>{"this", kBinary}, {"base", baseBinary()}}) {
      if (bin.empty()) continue;
      benchmark::RegisterBenchmark(("StartToFirstFrame/" + std::string(m.name) + "/" + who).c_str(), startToFirstFrame, bin, m.args)
          ->UseManualTime()
          ->Unit(benchmark::kMillisecond)
          ->Iterations(1)
          ->Repetitions(5)
          ->ReportAggregatesOnly(false);
    }
    // The game's own chain: the ad manager's scene and the placeholder menu.
    benchmark::RegisterBenchmark(("StartToFirstFrame/" + std::string(m.name) + "/this-GameConfig").c_str(), startToFirstFrame,
                                 kBinary, [&] {
                                   auto a = m.args;
                                   a.insert(a.end(), {"--scene", "GameConfig"});
                                   return a;
                                 }())
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->Repetitions(5);
  }
}

}  // namespace

int main(int argc, char** argv) {
  registerAll();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
