#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "LevelAssets.h"
#include "level/controller/JControlledCar.h"
#include "level/parking/backcheck.h"
#include "level/parking/frontcheck.h"
#include "level/controls/multitouch.h"
#include "level/intro/waypoints.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/MeshRenderer.h"

using namespace game;

using namespace rwd;
using nlohmann::json;

namespace {

float degreesBetween(const glm::quat& a, const glm::quat& b) {
  const float d = std::fabs(glm::dot(glm::normalize(a), glm::normalize(b)));
  return glm::degrees(2.f * std::acos(std::min(1.f, d)));
}

struct DriveResult {
  bool won = false;
  bool front = false;
  bool back = false;
  std::string bayTexture;
};

// Taxis the aircraft of the drive fixture into the bay, turned by `yaw` degrees.
DriveResult driveIn(float yaw, GameRun& run) {
  LevelAssets a;
  a.scene("drive", "LEVEL4", [yaw](json& j) { fixtureObject(j, "Plane")["rotation"] = json::array({0, yaw, 0}); });
  a.use(run);
  DriveResult r;
  run.afterFrame = [&](std::int64_t f, Engine& e) {
    if (f != 299) return;
    r.won = JControlledCar::levelcomplete;
    r.front = frontcheck::isfront;
    r.back = backcheck::isback;
    r.bayTexture = objectNamed(e, "Destination8")->getComponent<MeshRenderer>()->material().texture;
  };
  run.run("LEVEL4", 300);
  return r;
}

}  // namespace

TEST(ParkingChecks, NoseFirstIntoTheBayParksAndTheMarkerTurnsGreen) {
  GameRun run;
  const DriveResult r = driveIn(0.f, run);
  EXPECT_TRUE(r.front);
  EXPECT_TRUE(r.back);
  EXPECT_TRUE(r.won);
  EXPECT_EQ(r.bayTexture, "pbox1");
  EXPECT_TRUE(run.logged("fronthit....."));
  EXPECT_TRUE(run.logged("Backhit....."));
}

TEST(ParkingChecks, ReversingIntoTheBayNeverParks) {
  GameRun run;
  const DriveResult r = driveIn(180.f, run);
  EXPECT_FALSE(r.front);  // the nose's last entry was the "Back" volume
  EXPECT_FALSE(r.back);   // the tail went on into the "Front" volume
  EXPECT_FALSE(r.won);
  EXPECT_EQ(r.bayTexture, "pbox");
}

TEST(ParkingChecks, LeavingKeepsTheFlagAndAnUntaggedEntryClearsIt) {
  LevelAssets a;
  a.scene("pass", "LEVEL4");
  GameRun run;
  a.use(run);
  // Front volume spans z -1.5..1.5 and the untagged one -21.5..-18.5; the nose is 4.5 ahead.
  bool inside = false, afterLeaving = false, afterSign = true;
  run.afterFrame = [&](std::int64_t, Engine& e) {
    const float nose = objectNamed(e, "Plane")->position().z - 4.5f;
    if (nose < -0.5f && nose > -1.f) inside = frontcheck::isfront;
    if (nose < -10.f && nose > -11.f) afterLeaving = frontcheck::isfront;
    if (nose < -25.f) afterSign = frontcheck::isfront;
  };
  run.run("LEVEL4", 420);
  EXPECT_TRUE(inside);
  EXPECT_TRUE(afterLeaving);
  EXPECT_FALSE(afterSign);
}

TEST(Props, SpinAtTheirRatesAndThePointerSettlesOnTheTarget) {
  LevelAssets a;
  a.scene("props", "Props");
  GameRun run;
  a.use(run);
  // Propeller states, 10 frames each: landed/intro x throttle/none, with their speeds in degrees
  // per second.
  struct State {
    bool accel, landed;
    float rate;
  } states[] = {{true, true, 1500.f}, {false, true, 1000.f}, {true, false, 2500.f}, {false, false, 2000.f}};
  std::vector<glm::quat> fanRot, arrowRot, turnRot, tableRot;
  std::vector<float> pointerError;
  bool playingAt14 = false, playingAt16 = true;
  run.afterFrame = [&](std::int64_t f, Engine& e) {
    fanRot.push_back(objectNamed(e, "prop")->localRotation());
    arrowRot.push_back(objectNamed(e, "spinner")->localRotation());
    turnRot.push_back(objectNamed(e, "turner")->localRotation());
    tableRot.push_back(objectNamed(e, "turntable")->localRotation());
    SceneObject* p = objectNamed(e, "pointer");
    const glm::vec3 want = glm::normalize(objectNamed(e, "target")->position() - p->position());
    pointerError.push_back(glm::degrees(std::acos(std::min(1.f, glm::dot(p->forward(), want)))));
    const State& next = states[std::min<std::size_t>((f + 1) / 10, 3)];
    multitouch::accelG = next.accel;
    waypoints::islanded = next.landed;
    auto* sound = objectNamed(e, "LandingSound")->getComponent<AudioSource>();
    if (f == 14 * 60) playingAt14 = sound->isPlaying();
    if (f == 16 * 60) playingAt16 = sound->isPlaying();
  };
  run.run("Props", 16 * 60 + 1);
  for (int i = 0; i < 4; ++i) {
    const int f = i * 10 + 5;
    EXPECT_NEAR(degreesBetween(fanRot[f], fanRot[f - 1]), states[i].rate / 60.f, 0.05f) << "state " << i;
  }
  EXPECT_NEAR(degreesBetween(arrowRot[31], arrowRot[30]), 5.f, 0.01f);        // 300 degrees/s at 60 fps
  EXPECT_NEAR(degreesBetween(turnRot[31], turnRot[30]), 30.f / 60.f, 0.01f);  // 30 degrees/s
  EXPECT_NEAR(degreesBetween(tableRot[31], tableRot[30]), 2.f, 0.01f);
  // The pointer closes on its target without overshooting it.
  for (std::size_t f = 1; f < 200; ++f) EXPECT_LE(pointerError[f], pointerError[f - 1] + 1e-3f) << f;
  EXPECT_LT(pointerError[199], 0.5f);
  EXPECT_TRUE(run.logged("taget fineded"));
  // The landing sound is cut off after 15 s even with no intro ending it.
  EXPECT_TRUE(playingAt14);
  EXPECT_FALSE(playingAt16);
}

TEST(Props, SparkLogsTheFirstChildrenOfWhatItTouches) {
  // The obstacle carries the logger; the aircraft that runs into it has the children "truck",
  // "Driverposition", "frontcheck", ... and its "truck" has two children, so two lines are due.
  struct Case {
    const char* truckName;
    std::vector<std::string> logged, notLogged;
  } cases[] = {
      {"truck", {"sparktruck", "sparkDriverposition"}, {"sparkfrontcheck", "spark hitPlane"}},
      {"lorry", {}, {"sparklorry", "sparkDriverposition"}},  // no "truck": nothing at all
  };
  for (const Case& c : cases) {
    LevelAssets a;
    a.scene("crash", "LEVEL2", [&c](json& j) {
      fixtureObject(j, "obstacle")["components"].push_back({{"class", "spark"}});
      fixtureObject(j, "Plane")["children"][0]["name"] = c.truckName;
    });
    GameRun run;
    a.use(run);
    run.run("LEVEL2", 240);
    ASSERT_TRUE(run.logged("levelFailed")) << c.truckName;  // the contact did happen
    for (const auto& line : c.logged) EXPECT_TRUE(run.logged(line)) << c.truckName << ": " << line;
    for (const auto& line : c.notLogged) EXPECT_FALSE(run.logged(line)) << c.truckName << ": " << line;
  }
}
