// The autopilot parks every level there is with flight51, through the on-screen controls only.
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <random>
#include <string>

#include "autopilot/pilot/AutopilotRun.h"
#include "support/GameRun.h"

namespace {

class EveryLevel : public testing::TestWithParam<std::string> {};

}  // namespace

TEST_P(EveryLevel, ParksWithFlight51) {
  AutopilotRun run;
  run.level = GetParam();
  run.aircraft = "flight51";
  // A level that fails to park ends its own test here, so the lines below report parked runs only.
  ASSERT_TRUE(run.fly()) << run.level << " was not parked: " << run.why;
  std::cout << run.level << " flight51: parked, rated time " << run.ratedTime << " (" << run.seconds() << " s, " << run.stars
            << " stars, " << run.frames << " frames)\n";
  RecordProperty("rated_seconds", std::to_string(run.seconds()));
  EXPECT_GT(run.seconds(), 0.f);
}

// The other four types differ in size (the smallest is two thirds of flight51's length)
// and in handling; every level's bay and clock suit them all.
TEST_P(EveryLevel, ParksWithEveryOtherAircraftType) {
  for (const char* aircraft : {"flight11", "flight21", "flight31", "flight41"}) {
    AutopilotRun run;
    run.level = GetParam();
    run.aircraft = aircraft;
    EXPECT_TRUE(run.fly()) << run.level << " was not parked with " << aircraft << ": " << run.why;
    EXPECT_GE(run.stars, 2) << run.level << " with " << aircraft << " took " << run.seconds() << " s";
  }
}

// The won run the replays folder keeps as the level's best plays back to its win: parked, with
// the same rated time (a replay is the attempt's input and frame lengths, nothing else).
TEST_P(EveryLevel, TheBestRunReplaysToItsWin) {
  namespace fs = std::filesystem;
  std::random_device rd;
  const fs::path data = fs::temp_directory_path() / ("rwd-autopilot-replay-" + std::to_string(rd()) + std::to_string(rd()));
  AutopilotRun run;
  run.level = GetParam();
  run.keepDataDir = data.string();
  ASSERT_TRUE(run.fly()) << run.level << " was not parked: " << run.why;
  const fs::path best = data / "replays" / (run.level + "_flight51_best.rwdr");
  ASSERT_TRUE(fs::exists(best)) << best;
  GameRun replay;
  replay.options.replay = best.string();
  ASSERT_EQ(replay.run("", -1), 0);
  // Parked at the end, or on to the result screen that parking leads to.
  const bool won = replay.state["JControlledCar.levelcomplete"] == true || replay.requested("levelcomplete") ||
                   replay.requested("gamewin");
  EXPECT_TRUE(won) << run.level << " did not park when replayed; it ended in " << replay.state["scene"];
  EXPECT_EQ(replay.state["JControlledCar.timeseconds"], run.ratedTime);
  std::error_code ec;
  fs::remove_all(data, ec);
}

// Each level's name is used unchanged as its test's suffix, so it must be unique and hold only
// letters, digits and underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(BuiltLevels, EveryLevel, testing::ValuesIn(AutopilotRun::levels()),
                         [](const testing::TestParamInfo<std::string>& i) { return i.param; });
