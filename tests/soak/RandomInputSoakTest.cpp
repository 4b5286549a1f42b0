// Random touches, drags, keys, several fingers and lost focus over every scene of the game,
// headless. The sanitiser build turns any memory fault, undefined behaviour or leak into a
// failure. Each case prints its seed: RWD_SOAK_SEED=<seed> replays it, RWD_SOAK_FRAMES=<n> soaks
// longer (the default is a short, bounded run).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "support/GameRun.h"
#include "support/RandomInput.h"

namespace {

// A case starts in a scene; "pause" is LEVEL1 with its pause panel open (focus lost) first.
std::vector<std::string> cases() {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(std::string(RWD_DEFAULT_ASSETS) + "/scenes")) {
    if (e.path().extension() == ".json") names.push_back(e.path().stem().string());
  }
  std::sort(names.begin(), names.end());
  names.push_back("pause");
  return names;
}

std::uint64_t envNumber(const char* name, std::uint64_t fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::strtoull(v, nullptr, 10) : fallback;
}

// A fixed seed per case, so every run of the suite plays the same input unless told otherwise.
std::uint64_t seedFor(const std::string& name) {
  std::uint64_t h = 1469598103934665603ull;
  for (char c : name) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  return envNumber("RWD_SOAK_SEED", h % 1000000007ull);
}

class RandomInputSoak : public ::testing::TestWithParam<std::string> {};

TEST_P(RandomInputSoak, RunsEveryFrameWithoutFault) {
  const std::string name = GetParam();
  const bool pause = name == "pause";
  const std::int64_t frames = static_cast<std::int64_t>(envNumber("RWD_SOAK_FRAMES", 900));
  const std::uint64_t seed = seedFor(name);
  std::cout << "soak " << name << ": seed " << seed << ", " << frames << " frames (replay: RWD_SOAK_SEED=" << seed
            << " test_soak --gtest_filter='*/" << name << "')" << std::endl;
  RandomInput random;
  random.firstFrame = pause ? 40 : 0;
  const std::string script = (pause ? std::string("30 focuslost\n") : std::string()) + random.script(seed, frames);
  GameRun run;
  EXPECT_EQ(run.run(pause ? "LEVEL1" : name, random.firstFrame + frames, script), 0) << "seed " << seed;
  EXPECT_EQ(run.state.value("frames", std::int64_t{-1}), random.firstFrame + frames) << "seed " << seed;
}

INSTANTIATE_TEST_SUITE_P(EveryScene, RandomInputSoak, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<std::string>& i) { return i.param; });

}  // namespace
