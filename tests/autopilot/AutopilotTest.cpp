// The autopilot parks every level there is with flight51, through the on-screen controls only.
#include <gtest/gtest.h>

#include <iostream>
#include <string>

#include "autopilot/pilot/AutopilotRun.h"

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

// Each level's name is used unchanged as its test's suffix, so it must be unique and hold only
// letters, digits and underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(BuiltLevels, EveryLevel, testing::ValuesIn(AutopilotRun::levels()),
                         [](const testing::TestParamInfo<std::string>& i) { return i.param; });
