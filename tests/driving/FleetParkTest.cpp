// Every aircraft type, small or large, parks in LEVEL1 from the same keyboard script: the picked
// prefab is the one that flies (not the default standing in for it), its nose and tail checks
// reach the bay and nothing on the apron is touched on the way.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "level/controller/JControlledCar.h"
#include "screens/aircraft/selectedBikeData.h"
#include "support/GameRun.h"
#include "support/SceneLookup.h"

using namespace game;

namespace {

std::string script(const char* name) {
  std::ifstream in(std::string(RWD_TEST_DIR) + "/" + name);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

TEST(FleetPark, EachAircraftTypeParksInLevelOneWithTheSameKeyboardScript) {
  // One colour of each type; the colours share the handling.
  const char* const aircraft[] = {"flight11", "flight22", "flight33", "flight41", "flight52"};
  const std::string keys = script("park_level1_keyboard.txt");
  ASSERT_FALSE(keys.empty()) << "the input script is missing";
  for (const char* key : aircraft) {
    SCOPED_TRACE(key);
    GameRun run;
    run.registerExtra = [&](rwd::ClassRegistry&) { selectedBikeData::selectedbike = key; };
    bool picked = false;
    std::int64_t parkedAt = -1;
    run.afterFrame = [&](std::int64_t frame, rwd::Engine& e) {
      if (frame == 100) picked = objectNamed(e, key) != nullptr;
      if (parkedAt < 0 && JControlledCar::levelcomplete) parkedAt = frame;
    };
    // The scripts park before frame 1200; the result screen would be asked for 7 s later.
    ASSERT_EQ(run.run("LEVEL1", 1300, keys), 0);
    EXPECT_TRUE(picked);
    EXPECT_FALSE(run.logged("could not be created"));
    EXPECT_GT(parkedAt, 0);
    EXPECT_FALSE(run.requested("levelfail"));
  }
}

// What a new player does on a phone: the front aircraft of the carousel, the light single, parked
// with the on-screen controls (the browser build's test plays this script too).
TEST(FleetPark, TheLightSingleParksInLevelOneByTouch) {
  const std::string touch = script("park_level1_light_single.txt");
  ASSERT_FALSE(touch.empty()) << "the input script is missing";
  GameRun run;
  run.registerExtra = [&](rwd::ClassRegistry&) { selectedBikeData::selectedbike = "flight11"; };
  std::int64_t parkedAt = -1;
  run.afterFrame = [&](std::int64_t frame, rwd::Engine&) {
    if (parkedAt < 0 && JControlledCar::levelcomplete) parkedAt = frame;
  };
  ASSERT_EQ(run.run("LEVEL1", 1300, touch), 0);
  EXPECT_GT(parkedAt, 0);
  EXPECT_FALSE(run.requested("levelfail"));
}
