#include "physics/PhysicsHarness.h"

namespace rwd::test {
namespace {

using RayBatch = PhysicsTest;

// A batch answers every ray as raycastPast does on its own: through the ignored body, stopped
// by the nearest solid, missing past the reach, refusing a zero direction.
TEST_F(RayBatch, AnswersEachRayLikeASingleCast) {
  SceneObject* plane = box("plane", {0.f, 0.f, 0.f}, {2.f, 2.f, 2.f}, 10.f);
  body(plane).setUseGravity(false);
  box("truck", {0.f, 0.f, -6.f}, {2.f, 2.f, 2.f});
  box("wall", {4.f, 0.f, 0.f}, {1.f, 3.f, 3.f});
  const RayQuery rays[] = {
      {{0.f, 0.f, 0.f}, {0.f, 0.f, -1.f}, 10.f},  // through its own box to the truck
      {{0.f, 0.f, 0.f}, {1.f, 0.f, 0.f}, 10.f},   // the wall
      {{0.f, 0.f, 0.f}, {1.f, 0.f, 0.f}, 2.f},    // short of the wall
      {{0.f, 0.f, 0.f}, {0.f, 0.f, 0.f}, 10.f},   // no direction
      {{0.f, 0.f, 0.f}, {0.f, 0.f, 5.f}, 10.f},   // nothing behind
  };
  constexpr std::size_t n = sizeof rays / sizeof rays[0];
  RayHit hits[n];
  bool found[n];
  physics->raycastPastMany(rays, n, &body(plane), hits, found);
  for (std::size_t i = 0; i < n; ++i) {
    SCOPED_TRACE(i);
    RayHit one;
    ASSERT_EQ(found[i], physics->raycastPast(rays[i].origin, rays[i].direction, rays[i].maxDistance, &body(plane), one));
    if (!found[i]) continue;
    EXPECT_EQ(hits[i].object, one.object);
    EXPECT_FLOAT_EQ(hits[i].distance, one.distance);
  }
  EXPECT_TRUE(found[0] && found[1]);
  EXPECT_FALSE(found[2] || found[3] || found[4]);
  EXPECT_EQ(hits[0].object->name(), "truck");
  EXPECT_NEAR(hits[0].distance, 5.f, 1e-3f);
  EXPECT_NEAR(hits[1].distance, 3.5f, 1e-3f);
}

}  // namespace
}  // namespace rwd::test
