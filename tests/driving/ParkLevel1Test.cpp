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
    // Parked about 19 s in; the result scene is asked for 7 s of game time later.
    ASSERT_EQ(run.run("LEVEL1", 1700, script.str()), 0);
    EXPECT_TRUE(run.requested("levelcomplete"));
    EXPECT_FALSE(run.requested("levelfail"));
    EXPECT_GT(parkedAt, 1100);
    EXPECT_LT(parkedAt, 1250);
    // The clock counted up from the end of the intro and shows the seconds taken.
    EXPECT_GT(seconds, 15.f);
    EXPECT_LT(seconds, 25.f);
  }
}

namespace {

// The same script started later: every frame number (and a hold's end frame) moves by `by`.
std::string shifted(const std::string& script, int by) {
  std::istringstream in(script);
  std::ostringstream out;
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::string frame, verb;
    if (!(words >> frame >> verb) || frame[0] == '#') {
      out << line << "\n";
      continue;
    }
    std::string rest;
    std::getline(words, rest);
    if (verb == "hold") {
      std::istringstream args(rest);
      std::string widget, until;
      args >> widget >> until;
      std::getline(args, rest);
      rest = " " + widget + " " + std::to_string(std::stoi(until) + by) + rest;
    }
    out << std::stoi(frame) + by << " " << verb << rest << "\n";
  }
  return out.str();
}

}  // namespace

TEST(ParkLevel1, FromTheTitleCardThroughAParkedLevelToTheResultCardAndBackIntoAFreshLevel) {
  std::ifstream in(std::string(RWD_TEST_DIR) + "/park_level1.txt");
  ASSERT_TRUE(in) << "the input script is missing";
  std::stringstream script;
  script << in.rdbuf();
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
  // The title card hands over to the level after 1.5 s; the script starts with the level.
  ASSERT_EQ(run.run("", 2000, shifted(script.str(), 91)), 0);
  EXPECT_EQ(levelStart, 91);
  EXPECT_EQ(scenes, (std::vector<std::string>{"Startup", "LEVEL1", "levelcomplete", "LEVEL1"}));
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
