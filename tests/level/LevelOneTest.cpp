/*
 * Each test plays LEVEL1 in a GameRun for a fixed number of frames. Scene objects are read or
 * moved in the afterFrame hook, which copies what it needs into locals, and the flags, log lines
 * and scene requests are checked once the run is over. All but the first test tap at frame 60 to
 * end the intro, so the aircraft is already on the ground when a hook places it from frame 70.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <optional>

#include "LevelAssets.h"
#include "level/controller/JControlledCar.h"
#include "level/parking/backcheck.h"
#include "level/parking/frontcheck.h"
#include "level/controls/steerworking.h"
#include "level/intro/waypoints.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/FieldCodec.h"

using namespace game;

using namespace rwd;

// The real first level with the real aircraft, controls and camera.
namespace {

// Found through its child "truck"; null when the active scene has no such object, so a hook that
// may outlive the level has to check.
SceneObject* aircraft(Engine& e) {
  SceneObject* t = objectNamed(e, "truck");
  return t ? t->parent() : nullptr;
}

glm::vec3 w4(Engine& e) { return objectNamed(e, "w4")->position(); }

// Puts the landed aircraft at `pos` facing `yaw` degrees, standing still.
void place(Engine& e, const glm::vec3& pos, float yaw, const glm::vec3& velocity = glm::vec3(0.f)) {
  SceneObject* a = aircraft(e);
  a->setPosition(pos);
  a->setRotation(eulerDegreesToQuat({0.f, yaw, 0.f}));
  if (auto* b = a->getComponent<RigidBody>()) {
    b->setVelocity(velocity);
    b->setAngularVelocity(glm::vec3(0.f));
  }
}

}  // namespace

TEST(LevelOne, TheIntroFliesItselfDownToW4AndHandsOverTheControls) {
  GameRun run;
  std::optional<std::int64_t> landedAt;
  float distanceAtLanding = 1e9f;
  bool controlsShown = false, tapShown = false;
  run.afterFrame = [&](std::int64_t f, Engine& e) {
    if (waypoints::islanded && !landedAt) {
      landedAt = f;
      distanceAtLanding = glm::distance(aircraft(e)->position(), w4(e));
    }
    // Frames count from 0, so 899 is the last of the 900.
    if (f == 899) {
      controlsShown = objectNamed(e, "NewPlayareabtns")->activeInHierarchy();
      tapShown = objectNamed(e, "tap")->activeSelf();
    }
  };
  run.run("LEVEL1", 900);
  ASSERT_TRUE(landedAt);
  EXPECT_GT(*landedAt, 6 * 60);  // a proper approach, several seconds long
  EXPECT_LT(*landedAt, 14 * 60);
  EXPECT_LT(distanceAtLanding, 1e-3f);
  EXPECT_TRUE(run.logged("speed decrease"));
  EXPECT_TRUE(controlsShown);
  EXPECT_FALSE(tapShown);  // the intro ended by itself: the skip widget goes with it
  EXPECT_EQ(run.state["JControlledCar.camview"], 4);
  EXPECT_EQ(run.state["JControlledCar.currentlevel"], 1);
  EXPECT_FALSE(run.requested("levelfail"));
}

TEST(LevelOne, ATapEndsTheIntroAtOnce) {
  GameRun run;
  float distance = 1e9f;
  bool tapShown = true;
  run.afterFrame = [&](std::int64_t f, Engine& e) {
    if (f == 62) {
      distance = glm::distance(aircraft(e)->position(), w4(e));
      tapShown = objectNamed(e, "tap")->activeSelf();
    }
  };
  run.run("LEVEL1", 63, "60 down 700 300\n61 up\n");
  EXPECT_LT(distance, 0.2f);  // on w4, give or take the first physics step on the ground
  EXPECT_FALSE(tapShown);
  EXPECT_EQ(run.state["steerworking.Shownow"], true);
  EXPECT_EQ(run.state["waypoints.islanded"], true);
}

TEST(LevelOne, TheBayTakesTheAircraftNoseInButNotTailIn) {
  struct Case {
    // The nose points along -z, so a yaw of -90 turns it to +x, the way into the bay; 90 brings
    // the tail in first.
    float yaw;
    bool parks;
  } cases[] = {{-90.f, true}, {90.f, false}};
  for (const Case& c : cases) {
    GameRun run;
    run.afterFrame = [&](std::int64_t f, Engine& e) {
      if (f == 70) place(e, objectNamed(e, "Destination8")->position() + glm::vec3(0.f, 0.1f, 0.f), c.yaw);
    };
    // The result scene is requested 7 s after parking: 70 + 420 frames, and 10 to spare, gives
    // 500.
    run.run("LEVEL1", 70 + 7 * 60 + 10, "60 down 700 300\n61 up\n");
    EXPECT_EQ(run.state["JControlledCar.levelcomplete"], c.parks) << c.yaw;
    EXPECT_EQ(run.requested("levelcomplete"), c.parks) << c.yaw;
    EXPECT_FALSE(run.requested("levelfail")) << c.yaw;
  }
}

TEST(LevelOne, RunningIntoTheFuelTruckFailsTheLevel) {
  GameRun run;
  // Yaw 180 faces +z, and 0.1 m a frame takes z from 150 to 167.9 at frame 249. The null check
  // matters once the failed screen has replaced the level.
  run.afterFrame = [&](std::int64_t f, Engine& e) {
    // The wheels hold a pushed aircraft back, so it is walked toward the truck at 6 m/s.
    if (f >= 70 && f < 250 && aircraft(e)) place(e, glm::vec3(58.f, 0.1f, 150.f + (f - 70) * 0.1f), 180.f);
  };
  run.run("LEVEL1", 300, "60 down 700 300\n61 up\n");
  EXPECT_TRUE(run.requested("levelfail"));
  EXPECT_EQ(run.state["scene"], "levelfail");
}
