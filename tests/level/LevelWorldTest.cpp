// The world of the first level as a player meets it: what fails the level when touched, what only
// blocks, where the field ends, which part of the painted bay counts, and where the camera may go.
#include <gtest/gtest.h>

#include <fstream>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <set>
#include <string>
#include <vector>

#include "LevelAssets.h"
#include "level/controller/JControlledCar.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/Scene.h"

using namespace game;

using namespace rwd;

namespace {

const std::string kSkip = "60 down 700 300\n61 up\n";

nlohmann::json sourceFile(const std::string& rel) {
  std::ifstream in(std::string(RWD_TEST_DIR) + "/../../assets/" + rel);
  if (!in) throw std::runtime_error("missing " + rel);
  return nlohmann::json::parse(in);
}

const nlohmann::json& sceneObject(const nlohmann::json& scene, const std::string& name) {
  for (const auto& o : scene["objects"]) {
    if (o.value("name", "") == name) return o;
  }
  throw std::runtime_error("no object " + name + " in LEVEL1");
}

glm::vec3 vec(const nlohmann::json& j) { return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()}; }

SceneObject* aircraft(Engine& e) {
  SceneObject* t = objectNamed(e, "truck");
  return t ? t->parent() : nullptr;
}

void place(Engine& e, const glm::vec3& pos, float yaw, const glm::vec3& velocity = glm::vec3(0.f)) {
  SceneObject* a = aircraft(e);
  a->setPosition(pos);
  a->setRotation(eulerDegreesToQuat({0.f, yaw, 0.f}));
  if (auto* b = a->getComponent<RigidBody>()) {
    b->setVelocity(velocity);
    b->setAngularVelocity(glm::vec3(0.f));
  }
}

// The yaw that faces the aircraft (nose along its -z) from `from` toward `to` on the ground.
float yawToward(const glm::vec3& from, const glm::vec3& to) {
  return glm::degrees(std::atan2(-(to.x - from.x), -(to.z - from.z)));
}

// The top-level object of the running scene nearest to `near` with that name.
SceneObject* nearestNamed(Engine& e, const std::string& name, const glm::vec3& near) {
  SceneObject* best = nullptr;
  for (const auto& o : runningScene(e).objects()) {
    if (o->name() != name) continue;
    if (!best || glm::distance(o->position(), near) < glm::distance(best->position(), near)) best = o.get();
  }
  return best;
}

// Whether a world point lies inside one of the object's solid box colliders.
bool insideBoxes(const SceneObject& o, const glm::vec3& world) {
  std::vector<BoxCollider*> boxes;
  o.getComponentsInChildren(boxes);
  for (const BoxCollider* box : boxes) {
    if (box->isTrigger() || !box->object().activeInHierarchy()) continue;
    const glm::vec3 local = box->object().inverseTransformPoint(world) - box->center();
    const glm::vec3 half = box->size() * 0.5f;
    if (std::fabs(local.x) < half.x && std::fabs(local.y) < half.y && std::fabs(local.z) < half.z) return true;
  }
  return false;
}

}  // namespace

// Every aircraft and vehicle standing in the level fails it when touched: the scene names them
// "obstacle", and walking the aircraft into each one (the moving tug too) ends the level.
TEST(LevelWorld, EveryVehicleAndParkedAircraftFailsTheLevelWhenTouched) {
  const std::set<std::string> vehicles = {"parkedplane", "fueltruck", "baggagetug"};
  const nlohmann::json scene = sourceFile("scenes/LEVEL1.json");
  std::vector<glm::vec3> places;
  for (const auto& o : scene["objects"]) {
    if (!vehicles.count(o.value("prefab", ""))) continue;
    EXPECT_EQ(o.value("name", ""), "obstacle") << "a " << o.value("prefab", "") << " that does not fail the level";
    places.push_back(vec(o["position"]));
  }
  ASSERT_EQ(places.size(), 4u);  // two parked aircraft, the fuel truck and the tug
  for (const glm::vec3& at : places) {
    SCOPED_TRACE("vehicle at " + std::to_string(at.x) + ", " + std::to_string(at.z));
    GameRun run;
    glm::vec3 start = at + glm::vec3(-16.f, 0.1f, 0.f);
    run.afterFrame = [&](std::int64_t f, Engine& e) {
      if (f < 70 || f >= 300 || !aircraft(e) || e.scenes->activeName() != "LEVEL1") return;
      SceneObject* target = nearestNamed(e, "obstacle", at);
      const glm::vec3 goal = target->position() + glm::vec3(0.f, 0.1f, 0.f);
      const glm::vec3 now = start + glm::normalize(goal - start) * std::min((f - 70) * 0.1f, glm::distance(goal, start));
      place(e, now, yawToward(start, goal));
    };
    run.run("LEVEL1", 320, kSkip);
    EXPECT_TRUE(run.requested("levelfail"));
    EXPECT_EQ(run.state["JControlledCar.levelfail"], true);
  }
}

// Buildings and the fence only block: an aircraft driven into them with the accelerate pedal held
// for 10 s stays outside them and the level goes on.
TEST(LevelWorld, BuildingsAndTheFenceBlockWithoutFailingTheLevel) {
  struct Case {
    const char* name;
    glm::vec3 from;  // where the aircraft starts, facing the thing
    glm::vec3 at;    // a point on the thing it is pushed toward
  } cases[] = {
      {"Hangar1", {150.f, 0.1f, 125.f}, {180.f, 0.1f, 125.f}},
      {"Tower", {120.f, 0.1f, 245.f}, {120.f, 0.1f, 268.f}},
      {"TerminalBlock", {150.f, 0.1f, 245.f}, {150.f, 0.1f, 268.f}},
      {"FenceWest", {-40.f, 0.1f, 0.f}, {-55.f, 0.1f, 0.f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameRun run;
    bool inside = false;
    float travelled = 0.f;
    run.afterFrame = [&](std::int64_t f, Engine& e) {
      if (f < 70 || e.scenes->activeName() != "LEVEL1" || !aircraft(e)) return;
      const glm::vec3 dir = glm::normalize(c.at - c.from);
      if (f == 70) place(e, c.from, yawToward(c.from, c.at));
      SceneObject* a = aircraft(e);
      travelled = glm::dot(a->position() - c.from, dir);
      if (SceneObject* thing = objectNamed(e, c.name))
        inside = inside || insideBoxes(*thing, a->position() + glm::vec3(0.f, 1.4f, 0.f));
    };
    run.run("LEVEL1", 80 + 600, kSkip + "80 hold accelerate 680 1\n");
    EXPECT_FALSE(run.requested("levelfail"));
    EXPECT_FALSE(inside) << "the aircraft went into it";
    EXPECT_GT(travelled, 5.f) << "the aircraft never got near it";
  }
}

// The field has an edge: an aircraft driven with the accelerate pedal off the grass toward the
// east stops at the fence, still standing on the ground, instead of running off the world.
TEST(LevelWorld, DrivingOffTheFieldEndsAtTheFence) {
  const float fenceX = sceneObject(sourceFile("scenes/LEVEL1.json"), "FenceEast")["position"][0].get<float>();
  GameRun run;
  glm::vec3 last(0.f);
  float lowest = 1e9f;
  run.afterFrame = [&](std::int64_t f, Engine& e) {
    if (f < 70 || e.scenes->activeName() != "LEVEL1" || !aircraft(e)) return;
    if (f == 70) place(e, {fenceX - 60.f, 0.1f, 60.f}, -90.f);
    last = aircraft(e)->position();
    lowest = std::min(lowest, last.y);
  };
  run.run("LEVEL1", 80 + 40 * 60, kSkip + "80 hold accelerate 2480 1\n");
  EXPECT_FALSE(run.requested("levelfail"));
  EXPECT_GT(last.x, fenceX - 15.f) << "the aircraft never reached the fence";
  EXPECT_LT(last.x, fenceX);
  EXPECT_GT(lowest, -0.5f);
}

// The painted lines are what counts: with the aircraft heading into the bay, it parks when both
// its nose and tail checks stand inside the paint, and not when either is outside, by 0.3 m either
// way of the lines.
TEST(LevelWorld, TheBayAcceptsExactlyWhatIsInsideItsPaintedLines) {
  const nlohmann::json scene = sourceFile("scenes/LEVEL1.json");
  const nlohmann::json& bay = sceneObject(scene, "Destination8");
  const glm::vec3 centre = vec(bay["position"]);
  const nlohmann::json& paint = bay["components"][0]["mesh"]["size"];
  // The bay is turned so that its length runs along +x (the way the aircraft enters) and its
  // width along z.
  ASSERT_EQ(bay["rotation"][1].get<float>(), -90.f);
  const float halfWidth = paint[0].get<float>() / 2, halfLength = paint[1].get<float>() / 2;
  float nose = 0.f, tail = 0.f;  // how far ahead of and behind the aircraft's origin its checks stand
  const nlohmann::json prefab = sourceFile("prefabs/flight51.json");
  for (const auto& child : prefab["children"]) {
    if (child["name"] == "frontcheck") nose = -child["position"][2].get<float>();
    if (child["name"] == "backcheck") tail = child["position"][2].get<float>();
  }
  ASSERT_GT(nose, 0.f);
  ASSERT_GT(tail, 0.f);
  const float m = 0.3f;
  struct Case {
    const char* what;
    float dx, dz;  // the aircraft's origin from the bay's centre
    bool parks;
  } cases[] = {
      {"centred", 0.f, 0.f, true},
      {"nose just inside the far line", halfLength - nose - m, 0.f, true},
      {"nose just over the far line", halfLength - nose + m, 0.f, false},
      {"tail just inside the near line", -(halfLength - tail - m), 0.f, true},
      {"tail just over the near line", -(halfLength - tail + m), 0.f, false},
      {"just inside the left line", 0.f, -(halfWidth - m), true},
      {"just over the left line", 0.f, -(halfWidth + m), false},
      {"just inside the right line", 0.f, halfWidth - m, true},
      {"just over the right line", 0.f, halfWidth + m, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameRun run;
    run.afterFrame = [&](std::int64_t f, Engine& e) {
      if (f == 70) place(e, centre + glm::vec3(c.dx, 0.1f, c.dz), -90.f);
    };
    run.run("LEVEL1", 70 + 90, kSkip);
    EXPECT_EQ(run.state["JControlledCar.levelcomplete"], c.parks);
    EXPECT_FALSE(run.requested("levelfail"));
  }
}

namespace {

// Every frame of a taxiing view (3 or 4) in which the camera stood inside a solid collider or
// had something solid between itself and the aircraft.
struct CameraWatch {
  int frames = 0, blocked = 0, inside = 0;
  std::string firstBad;
  void check(std::int64_t f, Engine& e) {
    if (e.scenes->activeName() != "LEVEL1" || (JControlledCar::camview != 3 && JControlledCar::camview != 4)) return;
    SceneObject* cam = objectNamed(e, "Main Camera");
    SceneObject* truck = objectNamed(e, "truck");
    SceneObject* a = aircraft(e);
    if (!cam || !truck || !a) return;
    ++frames;
    const glm::vec3 from = truck->position(), to = cam->position();
    RayHit hit;
    const float length = glm::distance(from, to);
    if (length > 1e-3f && e.physics->raycastPast(from, to - from, length, a->getComponent<RigidBody>(), hit)) {
      ++blocked;
      if (firstBad.empty()) firstBad = "frame " + std::to_string(f) + ": " + hit.object->name() + " between";
    }
    for (const auto& o : runningScene(e).objects()) {
      if (o.get() == a || !insideBoxes(*o, to)) continue;
      ++inside;
      if (firstBad.empty()) firstBad = "frame " + std::to_string(f) + ": inside " + o->name();
    }
  }
};

}  // namespace

// Standing with a building behind it, the aircraft stays in view: the follow camera comes in
// in front of the hangar door or the tower instead of watching through the roof or from inside.
TEST(LevelWorld, TheFollowCameraComesInFrontOfABuildingBehindTheAircraft) {
  struct Case {
    const char* what;
    glm::vec3 at;
    float yaw;
    int view;
  } cases[] = {
      {"hangar behind, high view", {160.f, 0.1f, 125.f}, 90.f, 4},
      {"hangar behind, low view", {160.f, 0.1f, 125.f}, 90.f, 3},
      {"tower behind, high view", {120.f, 0.1f, 245.f}, 0.f, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameRun run;
    CameraWatch watch;
    float lastDistance = 0.f;
    run.afterFrame = [&](std::int64_t f, Engine& e) {
      if (f < 70 || e.scenes->activeName() != "LEVEL1" || !aircraft(e)) return;
      if (f == 70) place(e, c.at, c.yaw);
      JControlledCar::camview = c.view;
      if (f > 70) watch.check(f, e);
      lastDistance = glm::distance(objectNamed(e, "Main Camera")->position(), objectNamed(e, "truck")->position());
    };
    run.run("LEVEL1", 70 + 240, kSkip);
    EXPECT_GT(watch.frames, 200);
    EXPECT_EQ(watch.blocked, 0) << watch.firstBad;
    EXPECT_EQ(watch.inside, 0) << watch.firstBad;
    EXPECT_GT(lastDistance, 3.f);  // still a view of the aircraft, not from inside it
    // Pulled in from where it would stand: 32 m behind and 25 m (high view) or 13 m (low) above.
    EXPECT_LT(lastDistance, std::hypot(32.f, c.view == 4 ? 25.f : 13.f) - 5.f);
  }
}

// Over the whole scripted drive to the bay and the circling after parking, the camera never
// stands inside a solid collider and nothing solid ever hides the aircraft.
TEST(LevelWorld, TheCameraStaysClearOfEverySolidOverTheScriptedDrive) {
  std::ifstream in(std::string(RWD_TEST_DIR) + "/../driving/park_level1.txt");
  ASSERT_TRUE(in);
  std::stringstream script;
  script << in.rdbuf();
  GameRun run;
  CameraWatch watch;
  run.afterFrame = [&](std::int64_t f, Engine& e) { watch.check(f, e); };
  // Parked near frame 950; the circling goes on until the result scene 7 s later.
  run.run("LEVEL1", 1300, script.str());
  EXPECT_EQ(run.state["JControlledCar.levelcomplete"], true);
  EXPECT_GT(watch.frames, 1000);
  EXPECT_EQ(watch.blocked, 0) << watch.firstBad;
  EXPECT_EQ(watch.inside, 0) << watch.firstBad;
}

// Once the way is clear again the camera eases back out to its full distance rather than jumping.
TEST(LevelWorld, APulledInCameraEasesBackOutWhenTheWayIsClear) {
  GameRun run;
  std::vector<float> distances;
  run.afterFrame = [&](std::int64_t f, Engine& e) {
    if (f < 70 || e.scenes->activeName() != "LEVEL1" || !aircraft(e)) return;
    if (f == 70) place(e, {160.f, 0.1f, 125.f}, 90.f);  // hangar behind
    if (f == 250) place(e, {100.f, 0.1f, 60.f}, 90.f);  // open apron, same heading
    JControlledCar::camview = 4;
    const glm::vec3 cam = objectNamed(e, "Main Camera")->position(), t = objectNamed(e, "truck")->position();
    if (f >= 250) distances.push_back(glm::length(glm::vec2(cam.x - t.x, cam.z - t.z)));
  };
  run.run("LEVEL1", 250 + 300, kSkip);
  ASSERT_GT(distances.size(), 200u);
  float biggestStep = 0.f;
  for (size_t i = 1; i < distances.size(); ++i) biggestStep = std::max(biggestStep, distances[i] - distances[i - 1]);
  EXPECT_LT(distances[1], 25.f);              // still in after the move
  EXPECT_NEAR(distances.back(), 32.f, 0.2f);  // back out at the follow distance
  EXPECT_LT(biggestStep, 2.f);                // never a jump outward
}
