#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <optional>
#include <string>

#include "level/intro/waypoints.h"
#include "platform/physics/BoxCollider.h"
#include "support/GameRun.h"
#include "support/SceneLookup.h"

using namespace game;

using namespace rwd;

// Every level scene the airport descriptions write, played headless with no input: it loads,
// flies its landing intro down onto "w4" without touching anything, and has the bay the
// parking checks look for.
namespace {

SceneObject* aircraft(Engine& e) {
  SceneObject* t = objectNamed(e, "truck");
  return t ? t->parent() : nullptr;
}

// The child of `bay` tagged `tag` when it is a trigger box; null otherwise.
SceneObject* zone(SceneObject* bay, const std::string& tag) {
  for (SceneObject* c : bay->children()) {
    auto* box = c->getComponent<BoxCollider>();
    if (c->tag() == tag && box && box->isTrigger()) return c;
  }
  return nullptr;
}

class LevelScenes : public testing::TestWithParam<int> {};

}  // namespace

// One case a level, so that the ten run side by side.
TEST_P(LevelScenes, LandsItsIntroAndHasItsBay) {
  const int level = GetParam();
  const std::string scene = "LEVEL" + std::to_string(level);
  GameRun run;
  std::optional<std::int64_t> landedAt;
  float distanceAtLanding = 1e9f, heightAfter = -1e9f;
  bool hasFront = false, hasBack = false, spotlightOn = false;
  run.afterFrame = [&](std::int64_t f, Engine& e) {
    if (f == 0) {
      SceneObject* bay = objectNamed(e, "Destination8");
      hasFront = bay && zone(bay, "Front");
      hasBack = bay && zone(bay, "Back");
    }
    if (waypoints::islanded && !landedAt) {
      landedAt = f;
      distanceAtLanding = glm::distance(aircraft(e)->position(), objectNamed(e, "w4")->position());
    }
    if (f == 1019) {
      heightAfter = aircraft(e)->position().y;
      SceneObject* spot = objectNamed(e, "Spotlight");
      spotlightOn = spot && spot->activeSelf();
    }
  };
  ASSERT_EQ(run.run(scene, 1020), 0);
  EXPECT_EQ(run.state["JControlledCar.currentlevel"], level);
  ASSERT_TRUE(landedAt);
  EXPECT_GT(*landedAt, 6 * 60);  // a whole approach, not a drop onto the runway
  EXPECT_LT(*landedAt, 14 * 60);
  EXPECT_LT(distanceAtLanding, 1e-3f);
  // Down on its wheels two seconds and more after the touchdown, not through the ground.
  EXPECT_GT(heightAfter, -0.5f);
  EXPECT_LT(heightAfter, 3.f);
  EXPECT_TRUE(hasFront);
  EXPECT_TRUE(hasBack);
  EXPECT_EQ(spotlightOn, level == 3 || level == 9);
  EXPECT_FALSE(run.requested("levelfail"));  // the approach touches nothing
  EXPECT_FALSE(run.logged("is missing"));
  EXPECT_FALSE(run.logged("could not"));
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelScenes, testing::Range(1, 11),
                         [](const testing::TestParamInfo<int>& p) { return "LEVEL" + std::to_string(p.param); });
