#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/ShadowFit.h"

using namespace rwd;

namespace {

constexpr int kMap = 1536;
const glm::vec3 kSun = glm::normalize(glm::vec3(0.3f, -0.8f, -0.5f));  // travel, as the sun light faces

// A camera at `eye` looking at `target`, as the level's follow cameras see the aircraft.
ShadowFit::View looking(glm::vec3 eye, glm::vec3 target, float shadowDistance = 120.f) {
  ShadowFit::View v;
  v.view = glm::lookAt(eye, target, glm::vec3(0, 1, 0));
  v.position = eye;
  v.forward = glm::normalize(target - eye);
  v.fieldOfView = 60.f;
  v.nearClip = 0.3f;
  v.farClip = 1500.f;
  v.aspect = 16.f / 9.f;
  v.shadowDistance = shadowDistance;
  return v;
}

// Where a world point falls in the map, in texels.
glm::vec2 texelOf(const ShadowFit& f, glm::vec3 world) {
  const glm::vec4 p = f.shadowMatrix * glm::vec4(world, 1.f);
  return glm::vec2(p) * static_cast<float>(kMap);
}

TEST(ShadowFit, CoversTheGroundTheCameraLooksAtTightlyAndNeverMoreThanTheView) {
  struct Case {
    const char* what;
    ShadowFit::View view;
    glm::vec3 focus;  // where the map should centre
    float maxTexel;   // metres per texel at most
  };
  const Case cases[] = {
      // The LEVEL1 chase view, about 20 m behind and above the aircraft: the centre line meets
      // the ground 4.5 m beyond it; under 4 cm a texel where the whole view took 20 cm.
      {"chase", looking({0, 10, 18}, {0, 2, 0}), {0, 0, -4.5f}, 0.04f},
      // Close up, the map stays at its smallest square.
      {"close", looking({0, 3, 5}, {0, 0, 0}), {0, 0, 0}, 20.f * 2.f / kMap + 1e-4f},
      // Far out (the landing), the map is wider but still much tighter than the whole view.
      {"landing", looking({0, 40, 80}, {0, 0, 0}, 200.f), {0, 0, 0}, 0.125f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ShadowFit f = ShadowFit::fit(c.view, kSun, kMap);
    EXPECT_LT(glm::length(f.focus() - c.focus), 1.5f);
    EXPECT_LE(f.texel(), c.maxTexel);
    EXPECT_GE(f.radius(), ShadowFit::kMinRadius);
    // The camera and the point it looks at both lie in the covered square.
    EXPECT_TRUE(f.reaches(c.view.position, 0.f));
    EXPECT_TRUE(f.reaches(c.focus, 0.f));
    EXPECT_TRUE(f.reaches(c.view.position + c.view.forward * 10.f, 0.f));
    const glm::vec4 at = f.shadowMatrix * glm::vec4(c.focus, 1.f);
    EXPECT_NEAR(at.x, 0.5f, 0.05f);
    EXPECT_NEAR(at.y, 0.5f, 0.05f);
  }
}

TEST(ShadowFit, LookingUpOrWithAShortShadowDistanceStaysInsideTheShadowedView) {
  // Looking at the sky there is no ground ahead: the map sits halfway to the shadow distance.
  const ShadowFit up = ShadowFit::fit(looking({0, 2, 0}, {0, 30, -100}, 100.f), kSun, kMap);
  EXPECT_NEAR(glm::length(up.focus() - glm::vec3(0, 2, 0)), 50.f, 1.f);
  EXPECT_LE(up.radius(), 52.f);
  // Shadows drawn only 6 m out: the map covers just that part of the view, not 20 m.
  const ShadowFit near = ShadowFit::fit(looking({0, 10, 18}, {0, 2, 0}, 6.f), kSun, kMap);
  EXPECT_LE(near.radius(), 8.f);
  EXPECT_LE(near.fadeEnd, 6.f);
}

TEST(ShadowFit, CastersOutsideTheSquareAreLeftOutAndThoseUpSunAreKept) {
  const ShadowFit f = ShadowFit::fit(looking({0, 10, 18}, {0, 2, 0}), kSun, kMap);
  EXPECT_FALSE(f.reaches({150, 0, 0}, 5.f));   // far to the side
  EXPECT_TRUE(f.reaches({150, 0, 0}, 200.f));  // unless it is that big
  // A tall object towards the sun throws its shadow into the square from outside it.
  EXPECT_TRUE(f.reaches(-kSun * 120.f, 1.f));
  EXPECT_FALSE(f.reaches(kSun * 120.f, 1.f));  // beyond the ground, away from the sun
}

TEST(ShadowFit, TheMapMovesInWholeTexelsSoEdgesDoNotCrawl) {
  const glm::vec3 ground(3.f, 0.f, -4.f);
  const ShadowFit a = ShadowFit::fit(looking({0, 10, 18}, {0, 2, 0}), kSun, kMap);
  for (float dx : {0.011f, 0.37f, 1.9f}) {
    SCOPED_TRACE(dx);
    const ShadowFit b = ShadowFit::fit(looking({dx, 10, 18}, {dx, 2, 0}), kSun, kMap);
    ASSERT_FLOAT_EQ(a.radius(), b.radius());
    const glm::vec2 shift = texelOf(b, ground) - texelOf(a, ground);
    EXPECT_NEAR(shift.x, std::round(shift.x), 2e-2f);
    EXPECT_NEAR(shift.y, std::round(shift.y), 2e-2f);
  }
}

}  // namespace
