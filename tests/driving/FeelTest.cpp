// How the aircraft answers the controls on the flat drive fixture: the pull from standstill, the
// turn at full lock, what a short tap does, the brake held alone, and the keys turning the wheel.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "DriveRun.h"
#include "level/controls/steerworking.h"
#include "level/dynamics/player.h"
#include <cstdlib>
#include "platform/physics/RigidBody.h"
#include "platform/scene/SceneObject.h"

namespace {

// The intro is skipped by a tap at frames 3-4; from frame 6 on the aircraft stands on "w4".
const std::string kSkip = "3 down 640 360\n4 up\n";

struct Sample {
  glm::vec3 position{0.f};
  float heading = 0.f;  // degrees about the up axis
  float speed = 0.f;
  float yawRate = 0.f;  // degrees per second
  float wheel = 0.f;    // steerworking.wheelAngle
};

// Runs the drive fixture for `frames` frames with `script` after the skip and samples the
// aircraft after every frame.
std::vector<Sample> drive(int frames, const std::string& script) {
  DriveAssets a;
  a.scene("drive", "LEVEL1");
  GameRun run;
  a.use(run);
  std::vector<Sample> out(static_cast<std::size_t>(frames));
  run.afterFrame = [&](std::int64_t f, rwd::Engine& e) {
    if (f == 1) {
      if (auto* p = componentOn<player>(e, "flight51")) {
        if (const char* v = std::getenv("ENG")) p->engtorque = std::stof(v);
        if (const char* v = std::getenv("STEER")) p->steerstrength = std::stof(v);
        if (const char* v = std::getenv("INERTIA")) componentOn<rwd::RigidBody>(e, "flight51")->setInertiaScale(std::stof(v));
        if (const char* v = std::getenv("ADRAG")) componentOn<rwd::RigidBody>(e, "flight51")->setAngularDrag(std::stof(v));
      }
    }
    rwd::SceneObject* o = objectNamed(e, "flight51");
    auto* b = componentOn<rwd::RigidBody>(e, "flight51");
    if (!o || !b || f >= frames) return;
    Sample& s = out[static_cast<std::size_t>(f)];
    s.position = o->position();
    const glm::vec3 fwd = o->rotation() * glm::vec3(0.f, 0.f, -1.f);
    s.heading = glm::degrees(std::atan2(-fwd.x, -fwd.z));
    s.speed = glm::length(b->velocity());
    s.yawRate = glm::degrees(b->angularVelocity().y);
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

TEST(Feel, Figures) {
  // Accelerate from frame 10; full right lock with the key from frame 130 for one second.
  const auto s = drive(260, "10 keydown up\n130 keydown right\n190 keyup right\n");
  int reached16 = -1;
  for (int f = 10; f < 260; ++f) {
    if (reached16 < 0 && glm::length(s[f].position - s[10].position) >= 16.f) reached16 = f;
  }
  std::printf("16 m after %.2f s; speed at 1 s %.2f, at 2 s %.2f, at 120 %.2f\n", (reached16 - 10) / 60.f, s[70].speed,
              s[130].speed, s[129].speed);
  std::printf("turned in 1 s of right key: %.1f deg; wheel at 0.25 s %.1f, 1 s %.1f; yaw rate at 1 s %.1f speed %.2f, 2 s after release %.1f deg/s\n", turned(s[130].heading, s[190].heading),
              s[145].wheel, s[189].wheel, s[189].yawRate, s[189].speed, s[255].yawRate);
  if (std::getenv("LONG")) {
    const auto l = drive(500, "10 keydown up\n130 keydown right\n");
    for (int f = 130; f < 500; f += 20) std::printf("  t %.2f yaw %.1f speed %.2f heading %.1f\n", (f - 130) / 60.f, l[f].yawRate, l[f].speed, l[f].heading);
  }
  const auto tap = drive(200, "10 keydown up\n22 keyup up\n");
  std::printf("tap of 0.2 s: %.2f m\n", glm::length(tap[199].position - tap[10].position));
}
