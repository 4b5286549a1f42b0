// How the aircraft answers the controls on the flat drive fixture: the pull from standstill, the
// turn at full lock, and the keys and the mouse wheel turning the on-screen wheel.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "DriveRun.h"
#include "level/controls/steerworking.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/SceneObject.h"

using namespace game;

namespace {

// The intro is skipped by a tap at frames 3-4; from frame 6 on the aircraft stands on "w4".
const std::string kSkip = "3 down 640 360\n4 up\n";

struct Sample {
  glm::vec3 position{0.f};
  float heading = 0.f;  // degrees about the up axis
  float wheel = 0.f;    // steerworking.wheelAngle
};

// Runs the drive fixture for `frames` frames with `script` after the skip and samples the
// aircraft and the steering wheel after every frame.
std::vector<Sample> drive(int frames, const std::string& script) {
  DriveAssets a;
  a.scene("drive", "LEVEL1");
  GameRun run;
  a.use(run);
  std::vector<Sample> out(static_cast<std::size_t>(frames));
  run.afterFrame = [&](std::int64_t f, rwd::Engine& e) {
    rwd::SceneObject* o = objectNamed(e, "flight51");
    if (!o || f >= frames) return;
    Sample& s = out[static_cast<std::size_t>(f)];
    s.position = o->position();
    const glm::vec3 fwd = o->rotation() * glm::vec3(0.f, 0.f, -1.f);
    s.heading = glm::degrees(std::atan2(fwd.x, -fwd.z));
    s.wheel = steerworking::wheelAngle;
  };
  EXPECT_EQ(run.run("LEVEL1", frames, kSkip + script), 0);
  return out;
}

float turned(float from, float to) {
  float d = to - from;
  while (d > 180.f) d -= 360.f;
  while (d < -180.f) d += 360.f;
  return std::fabs(d);
}

}  // namespace

TEST(Feel, PullsAwayBrisklyAndTurnsHardAtFullLock) {
  // Accelerate from frame 10; right key from frame 130 for one second.
  const auto s = drive(200, "10 keydown up\n130 keydown right\n190 keyup right\n");
  int reached16 = -1;
  for (int f = 10; f < 200 && reached16 < 0; ++f) {
    if (glm::length(s[f].position - s[10].position) >= 16.f) reached16 = f;
  }
  // 16 m from standstill took 5 s before the tuning; now about 2.8 s.
  ASSERT_GT(reached16, 0) << "not 16 m in 3 s";
  EXPECT_LT((reached16 - 10) / 60.f, 3.2f);
  // A second of the steering key at speed turned the aircraft 20 degrees; now about 45, with
  // the wheel reaching full lock in two thirds of that second.
  EXPECT_GT(turned(s[130].heading, s[190].heading), 35.f);
}

TEST(Feel, KeysTurnTheWheelSteadilyAndItReturnsWhenLetGo) {
  // Right from 10 to 40 (half a second), nothing to 70, left from 70 to 160.
  const auto s = drive(170, "10 keydown right\n40 keyup right\n70 keydown left\n160 keyup left\n");
  // 120 degrees a second: a tap turns the wheel a little, a longer press more.
  EXPECT_LT(s[16].wheel, -5.f);
  EXPECT_GT(s[16].wheel, -20.f);
  EXPECT_NEAR(s[39].wheel, -60.f, 3.f);
  // Let go, it returns to the centre (220 degrees a second) and rests there.
  EXPECT_EQ(s[69].wheel, 0.f);
  // Held, it stops at the limit.
  EXPECT_NEAR(s[120].wheel, 80.f, 0.01f);
  EXPECT_NEAR(s[159].wheel, 80.f, 0.01f);
}

TEST(Feel, TheMouseWheelTurnsTheSteeringWheelAndItStaysWhereItIsLeft) {
  const auto s = drive(120, "10 scroll -3\n40 scroll 1\n80 scroll 2\n");
  EXPECT_NEAR(s[12].wheel, -30.f, 0.01f);
  EXPECT_NEAR(s[38].wheel, -30.f, 0.01f);  // no return to centre
  EXPECT_NEAR(s[60].wheel, -20.f, 0.01f);
  EXPECT_EQ(s[100].wheel, 0.f);
}
