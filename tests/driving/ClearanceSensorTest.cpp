// The clearance sensors against a box at known distances, in the real physics world.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <algorithm>
#include <string>
#include <vector>

#include "level/guidance/ClearanceSensor.h"
#include "level/controller/JControlledCar.h"
#include "level/guidance/clearance.h"
#include "physics/PhysicsHarness.h"
#include "platform/scene/Scenes.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/Settings.h"
#include "support/GameRun.h"
#include "support/SceneLookup.h"

using namespace game;

namespace {

using Sensor = ClearanceSensor;
using rwd::SceneObject;

struct Clearance : rwd::test::PhysicsTest {
  // A small aircraft: a fuselage 8 m long and a wing 10 m across, 0.5 m ahead of its middle,
  // standing at the origin turned by `yaw` degrees.
  SceneObject* aircraft(float yaw) {
    SceneObject* a = box("plane", {0.f, 0.f, 0.f}, {0.f, 0.f, 0.f}, 0.f);
    a->getComponent<rwd::BoxCollider>()->setTrigger(true);  // the root's own box is no part of the bounds
    auto rb = std::make_unique<rwd::RigidBody>();
    rb->setMass(1000.f);
    rb->setUseGravity(false);
    add(a, std::move(rb));
    box("fuselage", {0.f, 1.25f, 0.f}, {1.2f, 1.2f, 8.f}, 0.f, false, a);
    box("wing", {0.f, 1.f, -0.5f}, {10.f, 0.2f, 1.5f}, 0.f, false, a);
    a->setRotation(glm::angleAxis(glm::radians(yaw), glm::vec3(0.f, 1.f, 0.f)));
    return a;
  }
};

}  // namespace

TEST_F(Clearance, BoundsComeFromTheSolidBoxesAndTheWidestIsTheWing) {
  SceneObject* a = aircraft(0.f);
  Sensor::Bounds b;
  ASSERT_TRUE(Sensor::boundsOf(*a, b));
  EXPECT_NEAR(b.min.x, -5.f, 1e-4f);
  EXPECT_NEAR(b.max.x, 5.f, 1e-4f);
  EXPECT_NEAR(b.min.z, -4.f, 1e-4f);
  EXPECT_NEAR(b.max.z, 4.f, 1e-4f);
  EXPECT_NEAR(b.min.y, 0.65f, 1e-4f);
  EXPECT_NEAR(b.wingFront, -1.25f, 1e-4f);
  EXPECT_NEAR(b.wingBack, 0.25f, 1e-4f);
  SceneObject* empty = object("empty", {0.f, 0.f, 0.f});
  EXPECT_FALSE(Sensor::boundsOf(*empty, b));
}

// A 2 m box at a known distance from the aircraft's extremities reads as that distance on its
// side only, the colour changing at 2 m and 5 m; a box that is not an obstacle, or an obstacle
// behind a wall, is not reported; the sides turn with the aircraft.
TEST_F(Clearance, ReadsABoxAtKnownDistancesOnItsSide) {
  struct Case {
    const char* what;
    float yaw;
    glm::vec3 box;     // centre of the 2 m box
    const char* name;  // its object's name
    bool wall;         // a wall stands 0.5 m off the left wingtip
    int side;          // -1: nothing reported
    float distance;
    Sensor::Level level;
  } cases[] = {
      // clang-format off
      {"left, 1 m", 0.f, {-7.f, 1.f, -0.5f}, "obstacle", false, Sensor::Left, 1.f, Sensor::Level::Red},
      {"left, 3 m", 0.f, {-9.f, 1.f, -0.5f}, "obstacle", false, Sensor::Left, 3.f, Sensor::Level::Amber},
      {"left, 4.9 m", 0.f, {-10.9f, 1.f, -0.5f}, "obstacle", false, Sensor::Left, 4.9f, Sensor::Level::Amber},
      {"left, 6 m: out of range", 0.f, {-12.f, 1.f, -0.5f}, "obstacle", false, -1, 0.f, Sensor::Level::Clear},
      {"right, 1.5 m", 0.f, {7.5f, 1.f, -0.5f}, "obstacle", false, Sensor::Right, 1.5f, Sensor::Level::Red},
      {"ahead of the nose, 2.5 m", 0.f, {0.f, 1.f, -7.5f}, "obstacle", false, Sensor::Front, 2.5f, Sensor::Level::Amber},
      {"ahead of a wingtip, 1 m", 0.f, {-4.5f, 1.f, -3.25f}, "obstacle", false, Sensor::Front, 1.f, Sensor::Level::Red},
      {"behind the tail, 4 m", 0.f, {0.f, 1.f, 9.f}, "obstacle", false, Sensor::Rear, 4.f, Sensor::Level::Amber},
      {"a box that is no obstacle", 0.f, {-7.f, 1.f, -0.5f}, "crate", false, -1, 0.f, Sensor::Level::Clear},
      {"an obstacle behind a wall", 0.f, {-8.f, 1.f, -0.5f}, "obstacle", true, -1, 0.f, Sensor::Level::Clear},
      {"turned a quarter left, box ahead", 90.f, {-7.5f, 1.f, 0.f}, "obstacle", false, Sensor::Front, 2.5f, Sensor::Level::Amber},
      {"turned a quarter left, box on the right", 90.f, {-0.5f, 1.f, -8.5f}, "obstacle", false, Sensor::Right, 2.5f, Sensor::Level::Amber},
      // Coming in at an angle at the nose and the left wing: 3 m out from the wingtip's leading
      // edge along the diagonal (the box's corner nearest it), and 1.5 m off the nose to the left.
      // (each box's near face stands where the diagonal meets it)
      {"at the left wing's front corner, 3 m", 0.f, {-5.f - 3.f * 0.7071f - 1.f, 1.f, -1.25f - 3.f * 0.7071f}, "obstacle", false, Sensor::Front, 3.f, Sensor::Level::Amber},
      {"off the nose to the left, 1.5 m", 0.f, {-1.5f * 0.5706f - 1.f, 1.f, -4.f - 1.5f * 0.8213f}, "obstacle", false, Sensor::Front, 1.5f, Sensor::Level::Red},
      // clang-format on
  };
  // Lower than the sensors' height: a cart 0.5 m high.
  struct Low {
    const char* what;
    glm::vec3 box;  // centre of a box 2 m square and 0.5 m high, on the ground
    int side;
    float distance;
  } lows[] = {{"a cart ahead of the nose, under the sensors' height", {0.f, 0.25f, -7.f}, Sensor::Front, 2.f},
              {"a cart under the left wing's tip", {-7.f, 0.25f, -0.5f}, Sensor::Left, 1.f}};
  for (const Low& c : lows) {
    SCOPED_TRACE(c.what);
    load("Empty");
    SceneObject* a = aircraft(0.f);
    box("obstacle", c.box, {2.f, 0.5f, 2.f});
    Sensor sensor;
    Sensor::Bounds b;
    ASSERT_TRUE(Sensor::boundsOf(*a, b));
    sensor.setBounds(b);
    const Sensor::Reading r = sensor.measure(*physics, *a, &body(a));
    EXPECT_NEAR(r[static_cast<std::size_t>(c.side)], c.distance, 0.05f);
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    load("Empty");
    SceneObject* a = aircraft(c.yaw);
    box(c.name, c.box, {2.f, 2.f, 2.f});
    if (c.wall) box("wall", {-5.75f, 1.f, -0.5f}, {0.5f, 3.f, 3.f});
    Sensor sensor;
    Sensor::Bounds b;
    ASSERT_TRUE(Sensor::boundsOf(*a, b));
    sensor.setBounds(b);
    const Sensor::Reading r = sensor.measure(*physics, *a, &body(a));
    for (int s = 0; s < Sensor::kSides; ++s) {
      SCOPED_TRACE(s);
      const float got = r[static_cast<std::size_t>(s)];
      if (s == c.side) {
        EXPECT_NEAR(got, c.distance, 0.02f);
        EXPECT_EQ(Sensor::level(got), c.level);
      } else {
        EXPECT_GE(got, Sensor::kRange);
        EXPECT_EQ(Sensor::level(got), Sensor::Level::Clear);
      }
    }
  }
}

// In LEVEL1, a fuel truck standing across the way ahead and to the left; the aircraft rolls at
// it turning left, so the truck comes in at an angle at the nose and the left wing. The warning
// strip lights amber, then red, frames before the contact that loses the level.
TEST(ClearanceInLevel, ATruckMetAtAnAngleLightsAmberThenRedBeforeTheCrash) {
  GameRun run;
  std::vector<Sensor::Level> worst;  // per frame from the truck's arrival: the worst side's level
  std::int64_t crashFrame = -1, truckFrame = -1;
  int redSide = -1;  // the side that first read red
  run.afterFrame = [&](std::int64_t f, rwd::Engine& e) {
    auto* c = componentOn<clearance>(e, "drivingcontrols");
    if (!c) return;
    if (f == 100) {
      SceneObject* nose = objectNamed(e, "frontcheck");
      ASSERT_NE(nose, nullptr);
      SceneObject* plane = nose->parent();
      Sensor::Bounds b;
      ASSERT_TRUE(Sensor::boundsOf(*plane, b));
      // 14 m ahead of the nose and 6 m to the left, turned 40 degrees across the way.
      const glm::vec3 at = plane->transformPoint({-6.f, 0.f, b.min.z - 14.f});
      const glm::quat turn = plane->rotation() * glm::angleAxis(glm::radians(40.f), glm::vec3(0.f, 1.f, 0.f));
      SceneObject* truck = e.scenes->instantiate("fueltruck", at, turn);
      ASSERT_NE(truck, nullptr);
      truck->setName("obstacle");
      truckFrame = f;
    }
    if (truckFrame >= 0 && crashFrame < 0) {
      Sensor::Level w = Sensor::Level::Clear;
      for (int side = 0; side < Sensor::kSides; ++side) {
        const Sensor::Level l = Sensor::level(c->reading[static_cast<std::size_t>(side)]);
        if (l == Sensor::Level::Red && redSide < 0) redSide = side;
        w = std::max(w, l);
      }
      worst.push_back(w);
      if (JControlledCar::levelfail) crashFrame = f;
    }
  };
  // The landing skipped, then the pedal held and the wheel turned left a little.
  ASSERT_EQ(run.run("LEVEL1", 900, "30 down 640 360\n31 up\n110 keydown up\n130 keydown left\n150 keyup left\n"), 0);
  ASSERT_GE(crashFrame, 0) << "the aircraft never reached the truck";
  const auto firstOf = [&](Sensor::Level l) {
    return std::find_if(worst.begin(), worst.end(), [&](Sensor::Level x) { return x >= l; }) - worst.begin();
  };
  const auto amber = firstOf(Sensor::Level::Amber), red = firstOf(Sensor::Level::Red);
  const auto contact = static_cast<std::ptrdiff_t>(worst.size()) - 1;
  EXPECT_LT(amber, red);
  // The truck comes in at the nose or the left wing, never seen as behind or on the right.
  EXPECT_TRUE(redSide == Sensor::Front || redSide == Sensor::Left) << redSide;
  // Amber half a second or more before the contact at this speed (46 frames today), red before
  // it too (22 frames).
  EXPECT_LE(amber, contact - 30) << "amber at " << amber << ", contact at " << contact;
  EXPECT_LT(red, contact) << "red at " << red << ", contact at " << contact;
}

// In LEVEL1, a barrier put down 3 m ahead of the standing aircraft's nose after the intro: the
// front sensor reads it, the others stay clear and the beep repeats; with guidance off nothing
// is measured or heard.
TEST(ClearanceInLevel, ABarrierAheadOfTheNoseBeepsUnlessGuidanceIsOff) {
  for (const int guidance : {1, 0}) {
    SCOPED_TRACE(guidance);
    GameRun run;
    if (guidance == 0) {
      run.afterFrame = [](std::int64_t, rwd::Engine& e) { e.store->setInt(rwd::settings::kGuidance, 0); };
      ASSERT_EQ(run.run("settingsnew", 1), 0);
    }
    Sensor::Reading at200{};
    int beeps = -1;
    run.afterFrame = [&](std::int64_t f, rwd::Engine& e) {
      auto* c = componentOn<clearance>(e, "drivingcontrols");
      if (!c) return;
      if (f == 100) {
        SceneObject* nose = objectNamed(e, "frontcheck");
        ASSERT_NE(nose, nullptr);
        SceneObject* plane = nose->parent();
        Sensor::Bounds b;
        ASSERT_TRUE(Sensor::boundsOf(*plane, b));
        // The barrier's 1.2 m deep box, its near face 3 m ahead of the nose, across the way.
        const glm::vec3 at = plane->transformPoint({0.f, 0.f, b.min.z - 3.6f});
        SceneObject* barrier = e.scenes->instantiate("barrier", at, plane->rotation());
        ASSERT_NE(barrier, nullptr);
        barrier->setName("obstacle");
      }
      if (f == 200) at200 = c->reading;
      beeps = c->beeps;
    };
    ASSERT_EQ(run.run("LEVEL1", 300, "30 down 640 360\n31 up\n"), 0);
    if (guidance == 1) {
      EXPECT_NEAR(at200[Sensor::Front], 3.f, 0.1f);
      EXPECT_GE(at200[Sensor::Left], Sensor::kRange);
      EXPECT_GE(at200[Sensor::Right], Sensor::kRange);
      EXPECT_GE(at200[Sensor::Rear], Sensor::kRange);
      // Amber at 3 m: one beep every 0.33 s over the last 3.3 s or so.
      EXPECT_GE(beeps, 6);
      EXPECT_LE(beeps, 12);
    } else {
      EXPECT_GE(at200[Sensor::Front], Sensor::kRange);
      EXPECT_EQ(beeps, 0);
    }
  }
}
