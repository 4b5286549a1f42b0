// The whole first level through its own scene, played three ways: the on-screen controls only,
// the keyboard only and the mouse only. Each input script skips the intro, taxis down the
// runway, turns onto the taxiway, brakes short of the bay and parks in it.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "level/controller/JControlledCar.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneManager.h"
#include "support/GameRun.h"

using namespace game;

TEST(ParkLevel1, TouchKeyboardAndMouseScriptsEachParkAndRequestTheResultScreen) {
  for (const char* file : {"park_level1.txt", "park_level1_keyboard.txt", "park_level1_mouse.txt"}) {
    SCOPED_TRACE(file);
    std::ifstream in(std::string(RWD_TEST_DIR) + "/" + file);
    ASSERT_TRUE(in) << "the input script is missing";
    std::stringstream script;
    script << in.rdbuf();
    GameRun run;
    std::int64_t parkedAt = -1;
    float seconds = -1.f;
    run.afterFrame = [&](std::int64_t frame, rwd::Engine&) {
      if (parkedAt < 0 && JControlledCar::levelcomplete) {
        parkedAt = frame;
        seconds = JControlledCar::timeseconds;
      }
    };
    // Parked about 16 s in (the bay counts all of its painted frame); the result scene is asked
    // for 7 s of game time later.
    ASSERT_EQ(run.run("LEVEL1", 1700, script.str()), 0);
    EXPECT_TRUE(run.requested("levelcomplete"));
    EXPECT_FALSE(run.requested("levelfail"));
    EXPECT_GT(parkedAt, 850);
    EXPECT_LT(parkedAt, 1250);
    // The clock counted up from the end of the intro and shows the seconds taken.
    EXPECT_GT(seconds, 10.f);
    EXPECT_LT(seconds, 25.f);
  }
}

TEST(ParkLevel1, FromAParkedLevelToTheResultCardAndBackIntoAFreshLevel) {
  std::ifstream in(std::string(RWD_TEST_DIR) + "/park_level1.txt");
  ASSERT_TRUE(in) << "the input script is missing";
  std::stringstream script;
  script << in.rdbuf();
  // The level-complete screen stays until a button is pressed: retry, once it has slid in
  // (1.75 s after the screen starts), goes through the loading screen into the level again.
  script << "\n1600 press retry\n1601 up\n";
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
  // Parked near frame 950, the result screen 7 s later, retry at frame 1600 and the fresh level a
  // second after that, still in its intro.
  ASSERT_EQ(run.run("LEVEL1", 1800, script.str()), 0);
  EXPECT_EQ(levelStart, 0);
  EXPECT_EQ(scenes, (std::vector<std::string>{"LEVEL1", "levelcomplete", "Loading", "LEVEL1"}));
  // The level played again starts from its intro, not from the parked state of the last one.
  EXPECT_EQ(run.state["JControlledCar.levelcomplete"], false);
  EXPECT_EQ(run.state["JControlledCar.camview"], 1);
  EXPECT_EQ(run.state["waypoints.islanded"], false);
  EXPECT_EQ(run.state["frontcheck.isfront"], false);
}

TEST(ParkLevel1, TheKeyboardRunRepeatsExactly) {
  std::ifstream in(std::string(RWD_TEST_DIR) + "/park_level1_keyboard.txt");
  ASSERT_TRUE(in) << "the input script is missing";
  std::stringstream script;
  script << in.rdbuf();
  // Stopped in the bay and not yet on the result screen: the pose must match to the bit.
  nlohmann::json first, second;
  for (nlohmann::json* out : {&first, &second}) {
    GameRun run;
    ASSERT_EQ(run.run("LEVEL1", 1300, script.str()), 0);
    *out = {run.state["player.drivepos"], run.state["player.driverrotation"], run.state["JControlledCar.levelcomplete"]};
  }
  EXPECT_EQ(first, second);
  EXPECT_EQ(first[2], true);
}
