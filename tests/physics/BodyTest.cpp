#include <cmath>

#include "PhysicsHarness.h"

namespace rwd::test {
namespace {

using Bodies = PhysicsTest;

TEST_F(Bodies, FallingBoxLandsRestsAndReportsOneEntryWithThePoint) {
  SceneObject* g = ground();
  SceneObject* crate = box("crate", {0.f, 3.f, 0.f}, {1.f, 1.f, 1.f}, 10.f);
  auto* probe = add(crate, std::make_unique<Probe>());
  auto* groundProbe = add(g, std::make_unique<Probe>());
  step(150);
  EXPECT_NEAR(crate->position().y, 0.5f, 0.03f);
  EXPECT_LT(glm::length(body(crate).velocity()), 0.05f);
  // Resting for two seconds is still one entry, on both sides.
  ASSERT_EQ(probe->count(false), 1);
  ASSERT_EQ(groundProbe->count(false), 1);
  const Probe::Hit& h = probe->hits[0];
  EXPECT_EQ(h.other, g);
  EXPECT_NEAR(h.point.y, 0.f, 0.1f);    // up to one step of fall inside
  EXPECT_NEAR(h.normal.y, 1.f, 1e-3f);  // away from the ground
  EXPECT_NEAR(groundProbe->hits[0].normal.y, -1.f, 1e-3f);
  EXPECT_EQ(groundProbe->hits[0].other, crate);
  // 3 m of free fall takes ~0.78 s minus the half metre of the box: step 36 or so.
  EXPECT_GT(h.step, 30);
  EXPECT_LT(h.step, 40);
}

TEST_F(Bodies, GravityOffFloatsAndFollowsATeleportThenFallsWhenSwitchedOn) {
  ground();
  SceneObject* crate = box("crate", {0.f, 5.f, 0.f}, {1.f, 1.f, 1.f}, 10.f);
  RigidBody& rb = body(crate);
  rb.setUseGravity(false);
  step(50);
  EXPECT_EQ(crate->position().y, 5.f);
  // Game code moves the object (the intro skip does this); the body must go along.
  crate->setPosition({2.f, 4.f, -3.f});
  step(10);
  EXPECT_EQ(crate->position(), glm::vec3(2.f, 4.f, -3.f));
  rb.setUseGravity(true);
  step(100);
  EXPECT_NEAR(crate->position().y, 0.5f, 0.03f);
  EXPECT_NEAR(crate->position().x, 2.f, 1e-3f);
}

TEST_F(Bodies, KinematicToggleFollowsTheObjectAndStaysOnTheGround) {
  ground();
  SceneObject* crate = box("crate", {0.f, 0.6f, 0.f}, {1.f, 1.f, 1.f}, 50.f);
  RigidBody& rb = body(crate);
  step(50);
  ASSERT_NEAR(crate->position().y, 0.5f, 0.03f);
  for (int i = 0; i < 5; ++i) {
    rb.setKinematic(true);
    rb.setKinematic(true);  // repeated every frame by the level controller: no effect
    step(5);
    EXPECT_TRUE(rb.isKinematic());
    rb.setKinematic(false);
    rb.setKinematic(false);
    step(5);
  }
  step(100);
  EXPECT_NEAR(crate->position().y, 0.5f, 0.03f);
  // While kinematic, the body goes where the object is put and gravity does nothing.
  rb.setKinematic(true);
  crate->setPosition({0.f, 3.f, 0.f});
  step(20);
  EXPECT_EQ(crate->position().y, 3.f);
  rb.setKinematic(false);
  step(100);
  EXPECT_NEAR(crate->position().y, 0.5f, 0.03f);
}

TEST_F(Bodies, DragDividesTheVelocityEveryStep) {
  for (float drag : {0.5f, 2.f, 10.f, 100.f}) {
    SCOPED_TRACE(drag);
    SceneObject* crate = box("crate", {0.f, 50.f, 0.f}, {1.f, 1.f, 1.f}, 10.f);
    RigidBody& rb = body(crate);
    rb.setUseGravity(false);
    rb.setDrag(drag);
    rb.setVelocity({10.f, 0.f, 0.f});
    const float factor = 1.f / (1.f + drag * Clock::kFixedStep);
    step(1);
    EXPECT_NEAR(rb.velocity().x, 10.f * factor, 1e-4f);
    step(4);
    EXPECT_NEAR(rb.velocity().x, 10.f * std::pow(factor, 5.f), 1e-4f);
    EXPECT_GT(rb.velocity().x, 0.f);  // slowed, never turned round
    scene().destroy(crate);
    scenes->endFrame();
  }
}

TEST_F(Bodies, BadValuesAreRefusedWithALogLine) {
  SceneObject* crate = box("crate", {0.f, 5.f, 0.f}, {1.f, 1.f, 1.f}, 10.f);
  RigidBody& rb = body(crate);
  rb.setVelocity({NAN, 0.f, 0.f});
  rb.setMass(0.f);
  rb.setDrag(-1.f);
  rb.addForce({INFINITY, 0.f, 0.f});
  step(5);
  EXPECT_TRUE(std::isfinite(crate->position().y));
  EXPECT_EQ(rb.mass(), 10.f);
  EXPECT_EQ(rb.drag(), 0.f);
  EXPECT_TRUE(log.logged("velocity refused"));
  EXPECT_TRUE(log.logged("mass must be above 0"));
}

TEST_F(Bodies, CentreOfMassComesFromTheCollidersAndCanBeMoved) {
  SceneObject* plane = object("plane", {0.f, 10.f, 0.f});
  add(plane, std::make_unique<RigidBody>());
  box("wing", {0.f, 11.f, 0.f}, {4.f, 1.f, 1.f}, 0.f, false, plane);
  box("tail", {0.f, 11.f, 4.f}, {4.f, 1.f, 1.f}, 0.f, false, plane);
  RigidBody& rb = body(plane);
  // Asked before any step, as the ground dynamics does when its scene starts.
  EXPECT_NEAR(glm::length(rb.centerOfMass() - glm::vec3(0.f, 1.f, 2.f)), 0.f, 1e-4f);
  rb.setCenterOfMass(rb.centerOfMass() + glm::vec3(0.f, -1.5f, 0.f));
  EXPECT_NEAR(glm::length(rb.centerOfMass() - glm::vec3(0.f, -0.5f, 2.f)), 0.f, 1e-4f);
  EXPECT_NEAR(glm::length(rb.worldCenterOfMass() - glm::vec3(0.f, 9.5f, 2.f)), 0.f, 1e-4f);
  rb.setUseGravity(false);
  step(10);
  // Moving the centre does not move the object.
  EXPECT_NEAR(glm::length(plane->position() - glm::vec3(0.f, 10.f, 0.f)), 0.f, 1e-5f);
}

TEST_F(Bodies, ConstantForceActsEveryStepAndAddForceOnlyOnce) {
  SceneObject* a = box("a", {0.f, 50.f, 0.f}, {1.f, 1.f, 1.f}, 2.f);
  SceneObject* b = box("b", {10.f, 50.f, 0.f}, {1.f, 1.f, 1.f}, 2.f);
  body(a).setUseGravity(false);
  body(b).setUseGravity(false);
  body(a).setConstantForce({4.f, 0.f, 0.f});  // 2 m/s² on 2 kg
  body(b).addForce({4.f, 0.f, 0.f});
  step(50);
  EXPECT_NEAR(body(a).velocity().x, 2.f, 1e-3f);
  EXPECT_NEAR(body(b).velocity().x, 2.f * Clock::kFixedStep, 1e-4f);
}

}  // namespace
}  // namespace rwd::test
