// LEVEL1 taxiing offscreen at 1280x720 (the scripted drive into the bay, tests/driving/
// park_level1.txt: the aircraft taxis from frame 40) at each quality level, with the software
// rasteriser's default threads and with two (LP_NUM_THREADS=2, a two-core phone's share), and
// the same for an earlier build of the game when RWD_BASE_BINARY names its binary ("today's
// picture"). Each run is the game binary as a child process with a preloaded probe that waits
// for the rasteriser after every present and notes the time, so both builds are timed alike.
// Reports the median and 95th percentile of the whole frame over the taxiing frames and each
// figure's ratio to the earlier build at the default threads ("today"; the goals: low at two
// threads and high at the default threads at most 1) and to the earlier build at the same
// threads. RWD_QUALITY_FRAMES sets the frames of each run (default 1485, the whole drive).
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>
#include "Stats.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

constexpr int kTaxiFirst = 40;

struct Figures {
  double median = 0, p95 = 0;
};

std::string baseBinary() {
  const char* b = std::getenv("RWD_BASE_BINARY");
  return b ? b : "";
}

// Runs the binary; the frame durations (ms) of the taxiing frames, or empty when it failed.
std::vector<double> runLevel(const std::string& binary, const char* quality, bool twoThreads) {
  const fs::path dir = fs::temp_directory_path() / ("rwd-bench-quality-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string out = (dir / "frames.txt").string();
  const char* f = std::getenv("RWD_QUALITY_FRAMES");
  const std::string frames = f ? f : "1485";
  std::vector<std::string> args{binary,        "--offscreen",
                                "--scene",     "LEVEL1",
                                "--frames",    frames,
                                "--input",     std::string(RWD_BENCH_DIR) + "/../tests/driving/park_level1.txt",
                                "--data-dir",  (dir / "data").string(),
                                "--log-level", "off"};
  if (quality) args.insert(args.end(), {"--quality", quality});
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string s = *e;
    if (s.rfind("LP_NUM_THREADS=", 0) != 0 && s.rfind("LD_PRELOAD=", 0) != 0) env.push_back(s);
  }
  env.push_back(std::string("LD_PRELOAD=") + RWD_FRAME_TIME_PROBE);
  env.push_back("RWD_FRAME_TIMES_OUT=" + out);
  if (twoThreads) env.push_back("LP_NUM_THREADS=2");
  std::vector<char*> argv, envp;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  pid_t pid = 0;
  std::vector<double> ms;
  if (posix_spawn(&pid, binary.c_str(), nullptr, nullptr, argv.data(), envp.data()) != 0) return ms;
  int status = 0;
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return ms;
  std::ifstream in(out);
  std::vector<double> stamps;
  for (double us; in >> us;) stamps.push_back(us);
  for (std::size_t i = kTaxiFirst + 1; i < stamps.size(); ++i) ms.push_back((stamps[i] - stamps[i - 1]) / 1000.0);
  fs::remove_all(dir);
  return ms;
}

struct Run {
  const char* name;
  bool base;
  const char* quality;  // this build's --quality (the earlier build has none)
  bool twoThreads;
};
constexpr Run kRuns[] = {
    {"today@default", true, nullptr, false},    {"today@2", true, nullptr, true},       {"low@2", false, "low", true},
    {"medium@2", false, "medium", true},        {"high@2", false, "high", true},        {"low@default", false, "low", false},
    {"medium@default", false, "medium", false}, {"high@default", false, "high", false},
};

// Every run in turn, RWD_QUALITY_ROUNDS times (default 2), each run's frames pooled over the
// rounds, so a change in the machine's load during the benchmark falls on every run alike.
void BM_Level1TaxiQualities(benchmark::State& state) {
  const std::string base = baseBinary();
  const bool haveBase = !base.empty() && fs::exists(base);
  const char* r = std::getenv("RWD_QUALITY_ROUNDS");
  const int rounds = std::max(1, r ? std::atoi(r) : 2);
  std::map<std::string, std::vector<double>> frames;
  for (auto _ : state) {
    for (int round = 0; round < rounds; ++round) {
      for (const Run& run : kRuns) {
        if (run.base && !haveBase) continue;
        std::vector<double> ms = runLevel(run.base ? base : std::string(RWD_BINARY), run.quality, run.twoThreads);
        if (ms.empty()) {
          state.SkipWithError((std::string(run.name) + ": the run failed (no GL context, or the probe wrote nothing)").c_str());
          return;
        }
        auto& all = frames[run.name];
        all.insert(all.end(), ms.begin(), ms.end());
      }
    }
  }
  std::map<std::string, Figures> fig;
  for (const auto& [name, ms] : frames) fig[name] = Figures{percentile(ms, 50), percentile(ms, 95)};
  auto ratio = [](double a, double b) { return b > 0 ? a / b : 0.0; };
  const Figures today = fig.count("today@default") ? fig["today@default"] : Figures{};
  std::printf("\n%-16s %10s %10s %13s %13s %16s %16s\n", "run", "median ms", "p95 ms", "median/today", "p95/today",
              "median/today@thr", "p95/today@thr");
  for (const Run& run : kRuns) {
    if (!fig.count(run.name)) continue;
    const Figures f = fig[run.name];
    const Figures same =
        fig.count(run.twoThreads ? "today@2" : "today@default") ? fig[run.twoThreads ? "today@2" : "today@default"] : Figures{};
    std::printf("%-16s %10.1f %10.1f %13.2f %13.2f %16.2f %16.2f\n", run.name, f.median, f.p95, ratio(f.median, today.median),
                ratio(f.p95, today.p95), ratio(f.median, same.median), ratio(f.p95, same.p95));
    state.counters[std::string(run.name) + "_median_ms"] = f.median;
    state.counters[std::string(run.name) + "_p95_ms"] = f.p95;
    if (haveBase) {
      state.counters[std::string(run.name) + "_median_vs_today"] = ratio(f.median, today.median);
      state.counters[std::string(run.name) + "_p95_vs_today"] = ratio(f.p95, today.p95);
    }
  }
  if (!haveBase) std::printf("(no RWD_BASE_BINARY: no ratios to today's build)\n");
  std::fflush(stdout);
}

}  // namespace

BENCHMARK(BM_Level1TaxiQualities)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_MAIN();
