// The whole first level through its own scene and the on-screen controls only: the input script
// skips the intro, taxis with the accelerate pedal and the steering wheel and parks in the bay.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/scene/Engine.h"
#include "platform/scene/SceneManager.h"
#include "support/GameRun.h"

TEST(ParkLevel1, PedalAndWheelScriptParksAndRequestsTheResultScreen) {
  std::ifstream in(std::string(RWD_TEST_DIR) + "/park_level1.txt");
  ASSERT_TRUE(in) << "the input script is missing";
  std::stringstream script;
  script << in.rdbuf();
  // The level-complete screen stays until a button is pressed: retry, once it has slid in
  // (1.75 s after the screen starts), goes through the loading screen into the level again.
  script << "\n2000 press retry\n2001 up\n";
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

TEST(ParkLevel1, FromAParkedLevelToTheResultCardAndBackIntoAFreshLevel) {
  std::ifstream in(std::string(RWD_TEST_DIR) + "/park_level1.txt");
  ASSERT_TRUE(in) << "the input script is missing";
  std::stringstream script;
  script << in.rdbuf();
  // The level-complete screen stays until a button is pressed: retry, once it has slid in
  // (1.75 s after the screen starts), goes through the loading screen into the level again.
  script << "\n2000 press retry\n2001 up\n";
  GameRun run;
  std::vector<std::string> scenes;
  std::int64_t levelStart = -1;
  run.afterFrame = [&](std::int64_t frame, rwd::Engine& e) {
    const std::string name = e.scenes->activeName();
    if (scenes.empty() || scenes.back() != name) {
      scenes.push_back(name);
      if (name == "LEVEL1" && levelStart < 0) levelStart = frame;
    }
  };
  // The start-up scene now ends in the advertisement manager's scene (its own tests follow that
  // chain), so the run starts in the level.
  ASSERT_EQ(run.run("LEVEL1", 2400, script.str()), 0);
  EXPECT_EQ(levelStart, 0);
  EXPECT_EQ(scenes, (std::vector<std::string>{"LEVEL1", "levelcomplete", "Loading", "LEVEL1"}));
  // The level played again starts from its intro, not from the parked state of the last one.
  EXPECT_EQ(run.state["JControlledCar.levelcomplete"], false);
  EXPECT_EQ(run.state["JControlledCar.camview"], 1);
  EXPECT_EQ(run.state["waypoints.islanded"], false);
  EXPECT_EQ(run.state["frontcheck.isfront"], false);
}
