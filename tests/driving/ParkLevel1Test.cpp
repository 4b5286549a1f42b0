// The whole first level through its own scene and the on-screen controls only: the input script
// skips the intro, taxis with the accelerate pedal and the steering wheel and parks in the bay.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "support/GameRun.h"

TEST(ParkLevel1, PedalAndWheelScriptParksAndRequestsTheResultScreen) {
  std::ifstream in(std::string(RWD_TEST_DIR) + "/park_level1.txt");
  ASSERT_TRUE(in) << "the input script is missing";
  std::stringstream script;
  script << in.rdbuf();
  GameRun run;
  // Parked about 25 s in; the result scene is asked for 7 s of game time later.
  ASSERT_EQ(run.run("LEVEL1", 1960, script.str()), 0);
  EXPECT_EQ(run.state["JControlledCar.levelcomplete"], true);
  EXPECT_TRUE(run.requested("levelcomplete"));
  EXPECT_FALSE(run.requested("levelfail"));
  // The clock counted up from 0 and the result screen gets the seconds taken.
  const float seconds = run.state["JControlledCar.timeseconds"].get<float>();
  EXPECT_GT(seconds, 20.f);
  EXPECT_LT(seconds, 40.f);
}
