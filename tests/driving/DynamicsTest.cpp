// The ground dynamics: the gear rule, the torque table, stopping dead, steering and contacts, on
// the flight51 aircraft in the drive fixture (flat ground, a bay 60 m ahead of "w4").
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "DriveRun.h"
#include "level/controller/JControlledCar.h"
#include "level/controls/changetexture.h"
#include "level/dynamics/player.h"
#include "platform/physics/Collision.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/WheelCollider.h"

using namespace game;

namespace {

// The intro is skipped by a tap at frames 3-4; from frame 6 on the aircraft stands on "w4".
const std::string kSkip = "3 down 640 360\n4 up\n";

player* dynamicsOf(rwd::Engine& e) { return componentOn<player>(e, "flight51"); }

}  // namespace

TEST(Gears, WorkedExampleShiftsUpThenDownSeveralGearsAtOnce) {
  const std::vector<float> ratios{3.0f, 2.0f, 1.2f};
  int appropriate = -1;
  // 1200 rpm in gear 0: engine 3600, gear 1 is the first below 3000.
  EXPECT_EQ(player::chooseGear(ratios, 0, 3600.f, 1200.f, 3000.f, 1000.f, appropriate), 1);
  // 400 rpm in gear 1: engine 800; from the top only gear 0 gives more than 1000.
  EXPECT_EQ(player::chooseGear(ratios, 1, 800.f, 400.f, 3000.f, 1000.f, appropriate), 0);
  EXPECT_EQ(appropriate, 0);
}

TEST(Gears, ThresholdsAreInclusiveAndAFruitlessSearchKeepsTheGear) {
  const std::vector<float> ratios{3.0f, 2.0f, 1.2f};
  int appropriate = -1;
  // Exactly 3000 starts the upward search (1000 rpm: 3000, 2000 -> gear 1).
  EXPECT_EQ(player::chooseGear(ratios, 0, 3000.f, 1000.f, 3000.f, 1000.f, appropriate), 1);
  // Exactly 1000 starts the downward search (500 rpm: 600, 1000, 1500 -> gear 0).
  EXPECT_EQ(player::chooseGear(ratios, 2, 1000.f, 500.f, 3000.f, 1000.f, appropriate), 0);
  // Just inside the band nothing changes.
  EXPECT_EQ(player::chooseGear(ratios, 2, 2999.f, 5000.f, 3000.f, 1000.f, appropriate), 2);
  // No gear low enough (or high enough): the current one stays, the downward search notes it.
  EXPECT_EQ(player::chooseGear(ratios, 1, 9000.f, 5000.f, 3000.f, 1000.f, appropriate), 1);
  appropriate = -1;
  EXPECT_EQ(player::chooseGear(ratios, 2, 0.f, 0.f, 3000.f, 1000.f, appropriate), 2);
  EXPECT_EQ(appropriate, 2);
}

TEST(Torque, ForwardAndReverseTable) {
  struct Case {
    float ratio;
    bool reverse;
    float front, rear;
  };
  // Forward: the front wheels get the throttle constant itself, each rear wheel T x 0.25 x 0.5 = T / 8
  // with T = 250 / ratio. Reverse: T x -0.1 at the front, half of that at the back.
  for (const Case c : {Case{2.f, false, 0.25f, 15.625f}, Case{1.f, false, 0.25f, 31.25f}, Case{2.f, true, -12.5f, -6.25f}}) {
    SCOPED_TRACE(testing::Message() << "ratio " << c.ratio << (c.reverse ? " reverse" : " forward"));
    DriveAssets a;
    a.scene("drive", "LEVEL1");
    GameRun run;
    a.use(run);
    float fl = 0.f, fr = 0.f, rl = 0.f, rr = 0.f;
    run.afterFrame = [&](std::int64_t f, rwd::Engine& e) {
      player* p = dynamicsOf(e);
      if (!p) return;
      if (f == 1) {
        p->gearratio = {c.ratio};
        p->engtorque = 250.f;
        p->maxengrpm = 1e9f;  // keep the one gear
        p->minengrpm = -1e9f;
      }
      if (f >= 8) changetexture::swipegear = c.reverse;
      fl = componentOn<rwd::WheelCollider>(e, "FL")->motorTorque;
      fr = componentOn<rwd::WheelCollider>(e, "FR")->motorTorque;
      rl = componentOn<rwd::WheelCollider>(e, "RL")->motorTorque;
      rr = componentOn<rwd::WheelCollider>(e, "RR")->motorTorque;
    };
    ASSERT_EQ(run.run("LEVEL1", 14, kSkip + "9 keydown up\n"), 0);
    EXPECT_FLOAT_EQ(fl, c.front);
    EXPECT_FLOAT_EQ(fr, c.front);
    EXPECT_FLOAT_EQ(rl, c.rear);
    EXPECT_FLOAT_EQ(rr, c.rear);
  }
}

TEST(Torque, NoPedalStopsDeadAndTheBrakeAloneBrakesToAStandstill) {
  DriveAssets a;
  a.scene("drive", "LEVEL1");
  GameRun run;
  a.use(run);
  struct Step {
    float speed = 0.f, yaw = 0.f, torque = 0.f, brake = 0.f;
  };
  std::vector<Step> at(260);
  run.afterFrame = [&](std::int64_t f, rwd::Engine& e) {
    auto* b = componentOn<rwd::RigidBody>(e, "flight51");
    auto* w = componentOn<rwd::WheelCollider>(e, "RL");
    if (b && w && f < 260)
      at[f] = {glm::length(b->velocity()), std::fabs(b->angularVelocity().y), w->motorTorque, w->brakeTorque};
  };
  // Accelerate (turning left) 10-99, brake alone 100-199, nothing from 200.
  ASSERT_EQ(run.run("LEVEL1", 260,
                    kSkip + "10 keydown up\n60 keydown left\n100 keyup up\n100 keyup left\n100 keydown down\n200 keyup down\n"),
            0);
  ASSERT_GT(at[99].speed, 4.f);
  EXPECT_GT(at[99].torque, 0.f);
  // The brake takes the drive off and brakes; the aircraft slows and stands within a second,
  // turn and all, and stays standing while the brake is held instead of creeping on.
  EXPECT_EQ(at[110].torque, 0.f);
  EXPECT_GT(at[110].brake, 0.f);
  EXPECT_LT(at[110].speed, at[99].speed);
  for (int f = 160; f < 200; ++f) {
    EXPECT_LT(at[f].speed, 0.05f) << f;
    EXPECT_LT(at[f].yaw, 0.01f) << f;
  }
  // With no pedal the drive stays off and the aircraft stays where it stopped.
  EXPECT_EQ(at[230].torque, 0.f);
  EXPECT_LT(at[230].speed, 0.05f);
}

TEST(Torque, LettingGoOfBothPedalsStopsDeadTurnIncluded) {
  DriveAssets a;
  a.scene("drive", "LEVEL1");
  GameRun run;
  a.use(run);
  std::vector<float> speed(200, 0.f), yaw(200, 0.f);
  run.afterFrame = [&](std::int64_t f, rwd::Engine& e) {
    auto* b = componentOn<rwd::RigidBody>(e, "flight51");
    if (b && f < 200) {
      speed[f] = glm::length(b->velocity());
      yaw[f] = std::fabs(b->angularVelocity().y);
    }
  };
  ASSERT_EQ(run.run("LEVEL1", 200, kSkip + "10 keydown up\n60 keydown right\n120 keyup up\n"), 0);
  ASSERT_GT(yaw[119], 0.3f);
  // From the first physics step without a pedal it stands (a frame may hold no step), and the
  // turn it was in does not swing it round on the spot.
  for (int f = 122; f < 200; ++f) {
    EXPECT_LT(speed[f], 0.05f) << f;
    EXPECT_LT(yaw[f], 0.01f) << f;
  }
}

TEST(Steering, TheWheelScaledToTheFullSteerAngle) {
  player p;  // defaults: steerstrength 30, wheel limit 80
  struct Case {
    float wheel, steer;
  };
  // Steer angles are positive to the right; the wheel's angle is positive to the left.
  for (const Case c : {Case{0.f, 0.f}, Case{80.f, -30.f}, Case{-40.f, 15.f}, Case{200.f, -30.f}}) {
    EXPECT_FLOAT_EQ(p.frontSteerAngle(c.wheel), c.steer) << c.wheel;
  }
}

TEST(Contacts, DestinationWinsDestination8DoesNothingObstacleLoses) {
  struct Case {
    const char* other;
    const char* request;             // scene asked for, or null
    std::vector<const char*> lines;  // debug lines of the contact
  };
  for (const Case& c : {Case{"Destination", "levelcomplete", {"Level clear"}}, Case{"Destination8", nullptr, {}},
                        Case{"obstacle", "levelfail", {"Level fail", "collieobstacle"}}}) {
    SCOPED_TRACE(c.other);
    DriveAssets a;
    a.scene("drive", "LEVEL1", [](nlohmann::json& s) { s["objects"].push_back({{"name", "Destination"}}); });
    GameRun run;
    a.use(run);
    run.afterFrame = [&](std::int64_t f, rwd::Engine& e) {
      if (f != 8) return;
      rwd::Collision hit;
      hit.other = objectNamed(e, c.other);
      ASSERT_NE(hit.other, nullptr);
      dynamicsOf(e)->onCollision(hit);
    };
    // An obstacle fails the level once the crash has been on screen for a moment.
    ASSERT_EQ(run.run("LEVEL1", 12 + static_cast<int>(JControlledCar::kCrashPause * 60.f) + 2, kSkip), 0);
    for (const char* scene : {"levelcomplete", "levelfail"}) {
      EXPECT_EQ(run.requested(scene), c.request && std::string(c.request) == scene) << scene;
    }
    for (const char* line : c.lines) EXPECT_TRUE(run.loggedLine(line)) << line;
  }
}

TEST(DebugLines, EveryPhysicsStepLogsThePedalsAndTheLevelName) {
  DriveAssets a;
  a.scene("drive", "LEVEL7");
  GameRun run;
  a.use(run);
  ASSERT_EQ(run.run("LEVEL7", 14, kSkip + "9 keydown up\n"), 0);
  for (const char* line : {"isaccctrue", "isacccfalse", "isbrakefalse", "levelnameLEVEL7", "level :: 7"}) {
    EXPECT_TRUE(run.loggedLine(line)) << line;
  }
}

TEST(Steering, KeysAndTheOnScreenWheelTurnTheNoseWheelsTheRightWay) {
  struct Case {
    const char* name;
    std::string input;
    float sign;  // expected sign of the front steer angle: + right, - left
  };
  // The wheel's centre is at (222, 218); a quarter turn clockwise from its top steers right.
  const std::string clockwise = "10 down 222 330 2\n11 move 280 310 2\n12 move 320 260 2\n13 move 335 218 2\n";
  for (const Case& c : {Case{"d key", "10 keydown d\n", 1.f}, Case{"left arrow", "10 keydown left\n", -1.f},
                        Case{"wheel clockwise", clockwise, 1.f}}) {
    SCOPED_TRACE(c.name);
    DriveAssets a;
    a.scene("drive", "LEVEL1");
    GameRun run;
    a.use(run);
    float steer = 0.f;
    run.afterFrame = [&](std::int64_t, rwd::Engine& e) {
      if (auto* w = componentOn<rwd::WheelCollider>(e, "FR")) steer = w->steerAngle;
    };
    // The keys turn the wheel at a steady rate, so after a second they are at full lock too.
    ASSERT_EQ(run.run("LEVEL1", 80, kSkip + c.input), 0);
    EXPECT_NEAR(steer, 30.f * c.sign, 0.01f);
  }
}
