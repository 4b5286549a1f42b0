#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "PhysicsHarness.h"

namespace rwd::test {
namespace {

// A 1000-kg aircraft-like body: a fuselage box and four wheels at the corners, the front
// pair 3 m ahead of the centre (forward is -Z), the rear pair 3 m behind.
struct Aircraft {
  SceneObject* root;
  WheelCollider* fl;
  WheelCollider* fr;
  WheelCollider* rl;
  WheelCollider* rr;
  void torque(float rear) { rl->motorTorque = rr->motorTorque = rear; }
  void steer(float deg) { fl->steerAngle = fr->steerAngle = deg; }
  WheelCollider* all(int i) const { return i == 0 ? fl : i == 1 ? fr : i == 2 ? rl : rr; }
};

Aircraft makeAircraft(PhysicsTest& t, const glm::vec3& at, const glm::quat& rot = glm::quat(1.f, 0.f, 0.f, 0.f)) {
  Aircraft a;
  a.root = t.object("plane", at);
  a.root->setRotation(rot);
  auto rb = std::make_unique<RigidBody>();
  rb->setMass(1000.f);
  t.add(a.root, std::move(rb));
  t.box("fuselage", a.root->transformPoint({0.f, 0.f, 0.f}), {3.f, 0.8f, 7.f}, 0.f, false, a.root)->setRotation(rot);
  auto wheel = [&](const char* name, float x, float z) {
    SceneObject* o = t.scene().createObject(name, a.root);
    o->setLocalPosition({x, -0.35f, z});
    auto w = std::make_unique<WheelCollider>();
    w->radius = 0.4f;
    w->suspensionDistance = 0.3f;
    return t.add(o, std::move(w));
  };
  a.fl = wheel("fl", -1.5f, -3.f);
  a.fr = wheel("fr", 1.5f, -3.f);
  a.rl = wheel("rl", -1.5f, 3.f);
  a.rr = wheel("rr", 1.5f, 3.f);
  return a;
}

using Wheels = PhysicsTest;

TEST_F(Wheels, AircraftSettlesOnItsSuspensionAtTheTargetHeight) {
  ground();
  Aircraft a = makeAircraft(*this, {0.f, 1.0f, 0.f});
  step(150);
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(a.all(i)->isGrounded()) << i;
    EXPECT_NEAR(a.all(i)->load(), 1000.f * 9.81f / 4.f, 60.f) << i;
    glm::vec3 p;
    glm::quat q;
    a.all(i)->getWorldPose(p, q);
    EXPECT_NEAR(p.y, 0.4f, 0.01f) << i;  // the hub one radius above the ground
  }
  // Mount 0.35 below the origin, hub at half travel (0.15) and radius 0.4 above the ground.
  EXPECT_NEAR(a.root->position().y, 0.9f, 0.01f);
  EXPECT_LT(glm::length(body(a.root).velocity()), 0.01f);
}

TEST_F(Wheels, TorqueDrivesForwardAndRpmFollowsTheGroundSpeed) {
  ground();
  Aircraft a = makeAircraft(*this, {0.f, 0.95f, 0.f});
  step(50);
  const glm::vec3 start = a.root->position();
  a.torque(300.f);  // 2 × 300 N·m ÷ 0.4 m = 1500 N on 1000 kg
  step(150);
  const glm::vec3 moved = a.root->position() - start;
  const float speed = -body(a.root).velocity().z;
  EXPECT_LT(moved.z, -5.f);
  EXPECT_NEAR(moved.x, 0.f, 0.05f);
  EXPECT_NEAR(speed, 1.5f * 3.f, 0.6f);  // a little lost to rolling resistance
  const float rpm = speed / (2.f * 3.14159265f * 0.4f) * 60.f;
  EXPECT_NEAR(a.fl->rpm(), rpm, rpm * 0.05f);
  EXPECT_NEAR(a.rr->rpm(), rpm, rpm * 0.05f);
  // Reverse torque brings it back.
  a.torque(-300.f);
  step(300);
  EXPECT_GT(body(a.root).velocity().z, 1.f);
  EXPECT_LT(a.rl->rpm(), 0.f);
}

TEST_F(Wheels, SteeringTurnsTheAircraftToTheRight) {
  ground();
  Aircraft a = makeAircraft(*this, {0.f, 0.95f, 0.f});
  step(50);
  a.torque(300.f);
  step(100);
  a.steer(30.f);
  step(200);
  const glm::vec3 heading = a.root->forward();
  // Turning right from -Z swings the nose toward +X; a 6-m wheelbase at 30° turns on a
  // radius of ~10 m, so four seconds at a few m/s make a good part of a circle.
  EXPECT_GT(heading.x, 0.5f);
  EXPECT_GT(a.root->position().x, 2.f);
  EXPECT_NEAR(a.root->up().y, 1.f, 0.02f);  // still on its wheels
  a.steer(-30.f);
  step(400);
  EXPECT_LT(a.root->forward().x, heading.x - 0.3f);
}

TEST_F(Wheels, AParkedAircraftDoesNotCreepOnASlightSlope) {
  const glm::quat tilt = glm::angleAxis(glm::radians(3.f), glm::vec3(1.f, 0.f, 0.f));
  ground(3.f);
  Aircraft a = makeAircraft(*this, tilt * glm::vec3(0.f, 1.0f, 0.f), tilt);
  step(150);
  const glm::vec3 settled = a.root->position();
  step(500);
  EXPECT_LT(glm::length(a.root->position() - settled), 0.01f);
  // With the same slope and sideways, the tyres hold it too.
  a.root->setRotation(tilt * glm::angleAxis(glm::radians(90.f), glm::vec3(0.f, 1.f, 0.f)));
  step(150);
  const glm::vec3 across = a.root->position();
  step(500);
  EXPECT_LT(glm::length(a.root->position() - across), 0.01f);
}

TEST_F(Wheels, RaysIgnoreTriggersAndTheOwnBody) {
  ground();
  // A trigger volume at the wheels' height must not hold the aircraft up.
  box("bay", {0.f, 0.4f, 0.f}, {20.f, 0.6f, 20.f}, 0.f, true);
  Aircraft a = makeAircraft(*this, {0.f, 1.0f, 0.f});
  step(150);
  EXPECT_NEAR(a.root->position().y, 0.9f, 0.01f);
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(a.all(i)->load(), 1000.f * 9.81f / 4.f, 60.f) << i;
}

TEST_F(Wheels, SceneFileAircraftAndBadDataAreReportedWithoutACrash) {
  load("Parking");
  step(100);
  SceneObject* plane = scenes->find("plane");
  ASSERT_NE(plane, nullptr);
  EXPECT_NEAR(plane->position().y, 0.9f, 0.02f);
  EXPECT_TRUE(log.logged("MeshCollider on \"broken\": triangle index 7"));
  EXPECT_EQ(scenes->find("rl")->getComponent<WheelCollider>()->sidewaysFriction.stiffness, 1.2f);
  RayHit hit;
  ASSERT_TRUE(physics->raycast({-16.5f, 5.f, 3.5f}, {0.f, -1.f, 0.f}, 10.f, hit));  // the triangle-mesh ramp
  EXPECT_EQ(hit.object->name(), "ramp");
  EXPECT_NEAR(hit.point.y, 0.75f, 1e-3f);
  std::string err;
  EXPECT_FALSE(scenes->loadNow("BadMass", err));
  EXPECT_NE(err.find("expected a number above 0"), std::string::npos) << err;
  EXPECT_FALSE(scenes->loadNow("BadCurve", err));
  EXPECT_NE(err.find("unknown friction curve value \"grip\""), std::string::npos) << err;
}

// The same aircraft settled, then driven by the same torque, on a square ground box of the
// given width and 1 m thickness with its top face at y = 0.
struct GroundRun {
  float rest;      // body height after settling
  float speed;     // forward speed after 3 s of drive
  float hubError;  // largest distance of a hub from one radius above the ground while driving
};

GroundRun runOnGround(PhysicsTest& t, float width) {
  t.load("Empty");
  t.box("ground", {0.f, -0.5f, 0.f}, {width, 1.f, width});
  Aircraft a = makeAircraft(t, {0.f, 0.95f, 0.f});
  t.step(150);
  GroundRun r{a.root->position().y, 0.f, 0.f};
  a.torque(300.f);
  for (int s = 0; s < 150; ++s) {
    t.step(1);
    for (int i = 0; i < 4; ++i) {
      glm::vec3 p;
      glm::quat q;
      a.all(i)->getWorldPose(p, q);
      r.hubError = std::max(r.hubError, std::fabs(p.y - 0.4f));
    }
  }
  r.speed = -PhysicsTest::body(a.root).velocity().z;
  return r;
}

// Wheel rays against a ground box far larger than the aircraft must be as exact as against a
// small one, or the suspension reads a wrong height, bounces and the aircraft crawls.
TEST_F(Wheels, AVeryLargeGroundBoxCarriesAndDrivesLikeASmallOne) {
  const GroundRun small = runOnGround(*this, 50.f);
  EXPECT_LT(small.hubError, 1e-3f);
  EXPECT_GT(small.speed, 3.f);
  for (float width : {800.f, 2400.f, 10000.f}) {
    const GroundRun big = runOnGround(*this, width);
    EXPECT_NEAR(big.rest, small.rest, 1e-3f) << width;
    EXPECT_NEAR(big.speed, small.speed, 0.01f * small.speed) << width;
    EXPECT_LT(big.hubError, 1e-3f) << width;
  }
}

std::uint64_t hashPoses(const Scene& s) {
  std::uint64_t h = 1469598103934665603ull;
  auto mix = [&h](const void* p, std::size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (std::size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
  };
  for (auto& o : s.objects()) {
    const glm::vec3 p = o->position();
    const glm::quat q = o->rotation();
    mix(&p, sizeof p);
    mix(&q, sizeof q);
  }
  return h;
}

TEST_F(Wheels, TwoRunsOfTheSameSceneAndInputAreBitIdentical) {
  auto run = [this] {
    load("Parking");
    for (int i = 0; i < 12; ++i) box("crate", {-6.f + i, 3.f + 0.5f * i, -8.f}, {0.8f, 0.8f, 0.8f}, 20.f);
    for (int i = 0; i < 400; ++i) {
      for (const char* w : {"rl", "rr"}) scenes->find(w)->getComponent<WheelCollider>()->motorTorque = 250.f;
      for (const char* w : {"fl", "fr"}) scenes->find(w)->getComponent<WheelCollider>()->steerAngle = i > 150 ? 20.f : 0.f;
      step(1);
    }
    return hashPoses(scene());
  };
  const std::uint64_t first = run();
  const std::uint64_t second = run();
  EXPECT_EQ(first, second);
  EXPECT_NE(scenes->find("plane")->position().z, 0.f);  // it did drive
}

}  // namespace
}  // namespace rwd::test
