// The autopilot on scratch copies of LEVEL1 with the bay moved and things put in the way: it
// reads the route from the scene, parks where a route exists and says what stops it where none does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <functional>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <iosfwd>
#include <nlohmann/json.hpp>
#include <string>

#include "autopilot/pilot/AutopilotRun.h"
#include "level/controls/changetexture.h"
#include "level/obstacles/wpobstacle.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Scenes.h"
#include "support/FixtureAssets.h"

using namespace game;

namespace {

using nlohmann::json;

// A throw-away assets folder whose LEVEL1 is the built one after `edit`.
struct EditedLevel1 : FixtureAssets {
  explicit EditedLevel1(const std::function<void(json&)>& edit) : FixtureAssets("rwd-autopilot-") {
    std::ifstream in(std::string(RWD_DEFAULT_ASSETS) + "/scenes/LEVEL1.json");
    json j = json::parse(in);
    edit(j);
    std::ofstream(dir + "/scenes/LEVEL1.json") << j.dump(1);
  }
};

json& object(json& scene, const std::string& name) {
  for (json& o : scene["objects"]) {
    if (o.value("name", "") == name) return o;
  }
  throw std::runtime_error("LEVEL1 has no object " + name);
}

// The bay, its guide target and its arrow moved together; `yaw` turns the bay (0: nose south).
void moveBay(json& scene, float x, float z, float yaw) {
  object(scene, "Destination8")["position"] = {x, 0.05, z};
  object(scene, "Destination8")["rotation"] = {0, yaw, 0};
  object(scene, "target")["position"] = {x, 0, z};
  object(scene, "DestArrow")["position"] = {x, 8, z};
}

void addObstacle(json& scene, const char* prefab, float x, float z, float yaw) {
  scene["objects"].push_back({{"prefab", prefab}, {"name", "obstacle"}, {"position", {x, 0, z}}, {"rotation", {0, yaw, 0}}});
}

struct Variant {
  const char* name;
  std::function<void(json&)> edit;
  const char* failure;     // what the message must say; null when the level must park
  const char* blame;       // and what it must name
  glm::vec2 keepOff{0.f};  // a point the route must keep away from, by at least `by` metres
  float by = 0.f;
};

// A case by its name in test listings.
void PrintTo(const Variant& v, std::ostream* out) { *out << v.name; }

float closestApproach(const std::vector<glm::vec2>& route, glm::vec2 p) {
  float best = 1e9f;
  for (const glm::vec2 q : route) best = std::min(best, glm::length(q - p));
  return best;
}

// Parks where a route exists and says what stands in the way where none does.
const Variant kVariants[] = {
    // Nose north at the apron's far west side: a left turn off the taxiway link, a right turn
    // into the bay, past the fuel truck.
    {"bay turned north beyond the fuel truck", [](json& s) { moveBay(s, 62.f, 212.f, 180.f); }, nullptr, nullptr},
    // A fuel truck across the taxiway: the route goes round it over the apron link.
    {"fuel truck on the taxiway",
     [](json& s) { addObstacle(s, "fueltruck", 31.f, 150.f, 90.f); },
     nullptr,
     nullptr,
     {31.f, 150.f},
     8.f},
    // A barrier across the usual line: the route keeps the wheels clear of it.
    {"barrier along the taxiway",
     [](json& s) { addObstacle(s, "barrier", 33.f, 153.f, 0.f); },
     nullptr,
     nullptr,
     {33.f, 153.f},
     4.2f},
    {"fuel truck on the run-in", [](json& s) { addObstacle(s, "fueltruck", 70.f, 150.f, 0.f); },
     "the straight run-in to the bay is blocked", "obstacle (fueltruck) at (70.0, 150.0)"},
    // A wall of trucks between the taxiway and the apron: no way round.
    {"apron walled off",
     [](json& s) {
       for (float z = 90.f; z <= 235.f; z += 12.f) addObstacle(s, "fueltruck", 46.f, z, 0.f);
     },
     "no paved way clear of obstacles", "the aircraft at (0.0, 185.0)"},
};

class Variants : public testing::TestWithParam<Variant> {};

}  // namespace

TEST_P(Variants, ParkOrSayWhatStandsInTheWay) {
  const Variant& v = GetParam();
  {
    EditedLevel1 assets(v.edit);
    AutopilotRun run;
    run.assetsDir = assets.dir;
    run.fly();
    if (!v.failure) {
      EXPECT_TRUE(run.parked) << run.why;
      EXPECT_EQ(run.stars, 3) << run.seconds() << " s";
      if (v.by > 0.f) {
        EXPECT_GE(closestApproach(run.route, v.keepOff), v.by);
      }
      return;
    }
    EXPECT_FALSE(run.parked);
    EXPECT_NE(run.why.find(v.failure), std::string::npos) << run.why;
    EXPECT_NE(run.why.find(v.blame), std::string::npos) << run.why;
    EXPECT_NE(run.why.find("the aircraft ended at"), std::string::npos) << run.why;
  }
}

// Out of time on the way: the message says so and where the aircraft was.
INSTANTIATE_TEST_SUITE_P(Level1Copies, Variants, testing::ValuesIn(kVariants), [](const testing::TestParamInfo<Variant>& i) {
  std::string n = i.param.name;
  for (char& c : n) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return n;
});

TEST(Autopilot, ARunOutOfTimeSaysWhereTheAircraftStood) {
  AutopilotRun run;
  run.timeLimit = 4.f;
  ASSERT_FALSE(run.fly());
  EXPECT_EQ(run.why.rfind("timed out after 4 s; the aircraft ended at (", 0), 0u) << run.why;
  EXPECT_EQ(run.stars, 0);
}

// A wall that comes up across the route after it was planned stops the aircraft: the autopilot
// swipes the lever to reverse, backs away, swipes it forward, looks again and goes round.
TEST(Autopilot, AWallAcrossTheRouteIsBackedAwayFromWithTheLeverAndDrivenRound) {
  EditedLevel1 assets([](json& s) {
    s["objects"].push_back({{"name", "Wall"},
                            {"active", false},
                            {"position", {9, 1.5, 174.7}},
                            {"rotation", {0, -53, 0}},
                            {"components", {{{"class", "BoxCollider"}, {"size", {16, 3, 1}}}}}});
  });
  AutopilotRun run;
  run.assetsDir = assets.dir;
  bool sawReverse = false;
  run.eachFrame = [&](std::int64_t frame, rwd::Engine& e) {
    if (frame == 100) e.scenes->findIncludingHidden("Wall")->setActive(true);
    sawReverse = sawReverse || changetexture::swipegear;
  };
  ASSERT_TRUE(run.fly()) << run.why;
  EXPECT_GE(run.reversals, 1);
  EXPECT_TRUE(sawReverse);
  EXPECT_FALSE(changetexture::swipegear);
  EXPECT_GE(closestApproach(run.route, {9.f, 174.7f}), 5.f);
}

// A fuel truck patrolling across the taxiway, timed to be at the crossing when the aircraft
// first gets there: the autopilot stands short of its beat until the truck is clear, keeps its
// wings well off the truck all the way and parks.
TEST(Autopilot, WaitsForATruckCrossingTheTaxiwayThenParks) {
  EditedLevel1 assets([](json& s) {
    s["objects"].push_back({{"name", "crossing1"}, {"position", {40, 0, 135}}});
    s["objects"].push_back({{"name", "crossing2"}, {"position", {40, 0, 180}}});
    s["objects"].push_back({{"prefab", "fueltruck"},
                            {"name", "obstacle"},
                            {"position", {40, 0, 135}},
                            {"components",
                             {{{"class", "RigidBody"}, {"isKinematic", true}, {"useGravity", false}},
                              {{"class", "wpobstacle"},
                               {"waypoints", {"crossing1", "crossing2"}},
                               {"loop", true},
                               {"speed", 4},
                               {"waypointRadius", 1}}}}});
  });
  AutopilotRun run;
  run.assetsDir = assets.dir;
  float closest = 1e9f;
  bool waited = false;
  glm::vec2 last(0.f);
  run.eachFrame = [&](std::int64_t frame, rwd::Engine& e) {
    rwd::SceneObject* truck = nullptr;
    for (const auto& o : static_cast<rwd::SceneManager&>(*e.scenes).active().objects()) {
      if (o->getComponent<wpobstacle>()) truck = o.get();
    }
    rwd::SceneObject* plane = e.scenes->findIncludingHidden("truck");
    if (!truck || !plane || frame < 200) return;
    const glm::vec2 p(plane->position().x, plane->position().z), t(truck->position().x, truck->position().z);
    closest = std::min(closest, glm::length(p - t));
    // Standing still on the way in, the crossing ahead and the truck near it.
    waited = waited || (glm::length(p - last) < 1e-3f && p.x < 40.f && glm::length(t - glm::vec2(40.f, 155.f)) < 25.f);
    last = p;
  };
  ASSERT_TRUE(run.fly()) << run.why;
  EXPECT_TRUE(waited);
  EXPECT_GE(closest, 10.f);
  EXPECT_LE(run.seconds(), 60.f);
}
