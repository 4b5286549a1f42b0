#include "PhysicsHarness.h"

namespace rwd::test {
namespace {

using Events = PhysicsTest;

// An aircraft-like body with a nose trigger on a child object, sliding along the ground
// through a static volume tagged "Front".
struct Taxi {
  SceneObject* plane;
  SceneObject* nose;
  SceneObject* volume;
  Probe* planeProbe;
  Probe* noseProbe;
  Probe* volumeProbe;
};

Taxi makeTaxi(PhysicsTest& t) {
  Taxi x;
  x.volume = t.box("bay", {0.f, 1.f, -10.f}, {6.f, 2.f, 2.f}, 0.f, true);
  x.volume->setTag("Front");
  x.plane = t.box("plane", {0.f, 1.f, 0.f}, {2.f, 1.f, 4.f}, 100.f);
  x.nose = t.box("nose", {0.f, 1.f, -2.5f}, {0.5f, 0.5f, 0.5f}, 0.f, true, x.plane);
  x.nose->setTag("Nose");
  x.planeProbe = t.add(x.plane, std::make_unique<Probe>());
  x.noseProbe = t.add(x.nose, std::make_unique<Probe>());
  x.volumeProbe = t.add(x.volume, std::make_unique<Probe>());
  PhysicsTest::body(x.plane).setUseGravity(false);
  PhysicsTest::body(x.plane).setVelocity({0.f, 0.f, -5.f});
  return x;
}

TEST_F(Events, TriggerEntryIsDeliveredOnceAfterTheStepToBothSides) {
  Taxi x = makeTaxi(*this);
  int enteredAt = -1;
  glm::vec3 poseAfterStep(0.f);
  for (int i = 0; i < 200 && enteredAt < 0; ++i) {
    physics->fixedStep(Clock::kFixedStep);
    ++steps;
    // Nothing reaches the hooks while the world steps.
    ASSERT_EQ(x.noseProbe->hits.size(), 0u);
    poseAfterStep = x.nose->position();
    physics->deliverEvents(*scenes);
    if (!x.noseProbe->hits.empty()) enteredAt = steps;
  }
  ASSERT_GT(enteredAt, 0);
  // The nose's front reaches the bay's near face (z = -9) after ~6.25 m at 5 m/s.
  EXPECT_NEAR(enteredAt * Clock::kFixedStep * 5.f, 6.25f, 0.2f);
  step(20);  // the nose stays inside the volume for a while
  ASSERT_EQ(x.noseProbe->count(true), 1);
  const Probe::Hit& n = x.noseProbe->hits[0];
  EXPECT_EQ(n.otherCollider->object().tag(), "Front");
  EXPECT_EQ(n.other, x.volume);
  // The hook sees the pose of the step that found the entry, already written out.
  EXPECT_EQ(n.ownPosition, poseAfterStep);
  // The body's object hears about its child's entry too; the volume hears the nose.
  EXPECT_EQ(x.planeProbe->count(true), 2);  // the nose, then the fuselage itself
  ASSERT_GE(x.volumeProbe->count(true), 1);
  EXPECT_EQ(&x.volumeProbe->hits[0].otherCollider->object(), x.nose);
  // No contact response: the body sails through at its speed.
  EXPECT_NEAR(body(x.plane).velocity().z, -5.f, 1e-4f);
}

TEST_F(Events, LeavingAndEnteringAgainIsASecondEntry) {
  Taxi x = makeTaxi(*this);
  step(200);  // through the bay and out the other side
  body(x.plane).setVelocity({0.f, 0.f, 5.f});
  step(200);  // and back through it
  EXPECT_EQ(x.noseProbe->count(true), 2);
}

TEST_F(Events, CollisionWithAChildColliderNamesBothSides) {
  SceneObject* obstacle = box("obstacle", {0.f, 1.f, -8.f}, {4.f, 2.f, 1.f});
  SceneObject* plane = object("plane", {0.f, 1.f, 0.f});
  add(plane, std::make_unique<RigidBody>());
  SceneObject* wing = box("wing", {0.f, 1.f, -1.f}, {3.f, 0.5f, 1.f}, 0.f, false, plane);
  auto* planeProbe = add(plane, std::make_unique<Probe>());
  auto* obstacleProbe = add(obstacle, std::make_unique<Probe>());
  body(plane).setUseGravity(false);
  body(plane).setVelocity({0.f, 0.f, -4.f});
  step(150);
  ASSERT_EQ(planeProbe->count(false), 1);
  const Probe::Hit& h = planeProbe->hits[0];
  EXPECT_EQ(h.other->name(), "obstacle");
  EXPECT_EQ(&h.thisCollider->object(), wing);
  EXPECT_EQ(h.thisCollider->attachedRigidbody(), &body(plane));
  EXPECT_NEAR(h.point.z, -7.5f, 0.05f);
  EXPECT_NEAR(h.normal.z, 1.f, 1e-3f);
  ASSERT_EQ(obstacleProbe->count(false), 1);
  EXPECT_EQ(obstacleProbe->hits[0].other, plane);  // the body's object, not the wing
  EXPECT_EQ(&obstacleProbe->hits[0].thisCollider->object(), obstacle);
}

TEST_F(Events, RaycastTakesTheNearestSolidHitAndPassesThroughTriggers) {
  box("veil", {0.f, 0.f, -5.f}, {4.f, 4.f, 1.f}, 0.f, true);
  SceneObject* wall = box("wall", {0.f, 0.f, -10.f}, {4.f, 4.f, 1.f});
  SceneObject* plane = object("plane", {0.f, 0.f, -20.f});
  add(plane, std::make_unique<RigidBody>());
  body(plane).setUseGravity(false);
  box("fin", {3.f, 0.f, -20.f}, {1.f, 1.f, 1.f}, 0.f, false, plane);
  RayHit hit;
  ASSERT_TRUE(physics->raycast({0.f, 0.f, 0.f}, {0.f, 0.f, -2.f}, 100.f, hit));
  EXPECT_EQ(hit.object, wall);
  EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
  EXPECT_NEAR(hit.normal.z, 1.f, 1e-3f);
  EXPECT_FALSE(physics->raycast({0.f, 0.f, 0.f}, {0.f, 0.f, -1.f}, 9.f, hit));   // out of reach
  EXPECT_FALSE(physics->raycast({0.f, 0.f, 0.f}, {0.f, 0.f, 0.f}, 100.f, hit));  // no direction
  // A child collider of a body is named as the hit collider.
  ASSERT_TRUE(physics->raycast({3.f, 10.f, -20.f}, {0.f, -1.f, 0.f}, 100.f, hit));
  EXPECT_EQ(hit.object->name(), "fin");
  EXPECT_EQ(hit.collider->attachedRigidbody(), &body(plane));
  // A hidden collider is gone from the world.
  wall->setActive(false);
  EXPECT_FALSE(physics->raycast({0.f, 0.f, 0.f}, {0.f, 0.f, -1.f}, 15.f, hit));
}

// A camera looking from its aircraft outward: the ray passes through every part of the body it is
// told to pass, and still meets other bodies and static walls behind it.
TEST_F(Events, RaycastPastABodyIgnoresOnlyThatBody) {
  SceneObject* plane = object("plane", {0.f, 0.f, 0.f});
  add(plane, std::make_unique<RigidBody>());
  body(plane).setUseGravity(false);
  box("tail", {0.f, 0.f, 4.f}, {1.f, 1.f, 1.f}, 0.f, false, plane);
  SceneObject* other = object("other", {0.f, 0.f, 8.f});
  add(other, std::make_unique<RigidBody>());
  body(other).setUseGravity(false);
  box("truck", {0.f, 0.f, 8.f}, {1.f, 1.f, 1.f}, 0.f, false, other);
  SceneObject* wall = box("wall", {0.f, 0.f, 12.f}, {4.f, 4.f, 1.f});
  RayHit hit;
  ASSERT_TRUE(physics->raycastPast({0.f, 0.f, 0.f}, {0.f, 0.f, 1.f}, 100.f, nullptr, hit));
  EXPECT_EQ(hit.object->name(), "tail");
  ASSERT_TRUE(physics->raycastPast({0.f, 0.f, 0.f}, {0.f, 0.f, 1.f}, 100.f, &body(plane), hit));
  EXPECT_EQ(hit.object->name(), "truck");
  EXPECT_NEAR(hit.distance, 7.5f, 1e-3f);
  ASSERT_TRUE(physics->raycastPast({0.f, 0.f, 0.f}, {0.f, 0.f, 1.f}, 100.f, &body(other), hit));
  EXPECT_EQ(hit.object->name(), "tail");
  ASSERT_TRUE(physics->raycastPast({0.f, 0.f, 9.f}, {0.f, 0.f, 1.f}, 100.f, &body(plane), hit));
  EXPECT_EQ(hit.object, wall);
  EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);
}

// Rays against a ground box far wider than anything on it come back exact on each face,
// at its far edges as well as its middle, whether or not the box is turned.
TEST_F(Events, RaycastIsExactOnEveryFaceOfAVeryLargeBox) {
  struct Case {
    const char* what;
    glm::vec3 from, dir;
    bool hits;
    glm::vec3 point, normal;
    float distance;
  };
  const Case cases[] = {
      {"top, middle", {3.f, 5.f, -2.f}, {0.f, -1.f, 0.f}, true, {3.f, 0.f, -2.f}, {0.f, 1.f, 0.f}, 5.f},
      {"top, far corner", {1150.f, 0.2f, -1100.f}, {0.f, -1.f, 0.f}, true, {1150.f, 0.f, -1100.f}, {0.f, 1.f, 0.f}, 0.2f},
      {"top, slanted", {-900.f, 3.f, 800.f}, {1.f, -1.f, 0.5f}, true, {-897.f, 0.f, 801.5f}, {0.f, 1.f, 0.f}, 4.5f},
      {"bottom, from below", {10.f, -5.f, 600.f}, {0.f, 1.f, 0.f}, true, {10.f, -1.f, 600.f}, {0.f, -1.f, 0.f}, 4.f},
      {"side, level", {1250.f, -0.5f, 7.f}, {-1.f, 0.f, 0.f}, true, {1200.f, -0.5f, 7.f}, {1.f, 0.f, 0.f}, 50.f},
      {"just past the edge", {1200.1f, 5.f, 0.f}, {0.f, -1.f, 0.f}, false, {}, {}, 0.f},
      {"pointing away", {0.f, 2.f, 0.f}, {0.f, 1.f, 0.f}, false, {}, {}, 0.f},
      {"starting inside", {0.f, -0.5f, 0.f}, {0.f, -1.f, 0.f}, false, {}, {}, 0.f},
  };
  for (float yaw : {0.f, 30.f}) {
    load("Empty");
    const glm::quat turn = glm::angleAxis(glm::radians(yaw), glm::vec3(0.f, 1.f, 0.f));
    box("ground", {0.f, -0.5f, 0.f}, {2400.f, 1.f, 2400.f})->setRotation(turn);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + ", yaw " + std::to_string(yaw));
      RayHit hit;
      const bool hits = physics->raycast(turn * c.from, turn * c.dir, 100.f, hit);
      ASSERT_EQ(hits, c.hits);
      if (!hits) continue;
      EXPECT_EQ(hit.object->name(), "ground");
      EXPECT_LT(glm::length(hit.point - turn * c.point), 2e-4f);
      EXPECT_LT(glm::length(hit.normal - turn * c.normal), 1e-5f);
      EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
    }
  }
}

}  // namespace
}  // namespace rwd::test
