#include "level/check/LevelCheck.h"

#include <cmath>
#include <cstdio>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <set>
#include <vector>

#include "foundation/Content.h"
#include "foundation/ControlsActivate.h"
#include "level/cameras/newsmoothfollow.h"
#include "level/controller/JControlledCar.h"
#include "level/controls/changetexture.h"
#include "level/controls/multitouch.h"
#include "level/controls/steerworking.h"
#include "level/intro/waypoints.h"
#include "platform/overlay/ScreenWidget.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Scenes.h"

namespace game {

namespace {

// The bay's floor may lie this far above or below the ground under it (metres).
constexpr float kGroundTolerance = 0.5f;
// Height of an aircraft standing in the bay: nothing solid may stand in the bay up to here.
constexpr float kAircraftHeight = 4.f;
// The pause panel's buttons (pausescreen finds them among the panel's children).
const char* const kPauseButtons[] = {"retry", "mute", "home", "mgames", "close"};

const rwd::SceneObject& rootOf(const rwd::SceneObject& o) {
  const rwd::SceneObject* r = &o;
  while (r->parent()) r = r->parent();
  return *r;
}

std::string where(float x, float z) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "(x %.1f, z %.1f)", x, z);
  return buf;
}

// The first descendant of `o` with that tag, shown or hidden.
rwd::SceneObject* childWithTag(const rwd::SceneObject& o, const std::string& tag) {
  for (rwd::SceneObject* c : o.children()) {
    if (c->tag() == tag) return c;
    if (rwd::SceneObject* f = childWithTag(*c, tag)) return f;
  }
  return nullptr;
}

bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

}  // namespace

void LevelCheck::need(const std::string& object, const std::string& message) { problems_.push_back(object + ": " + message); }

rwd::SceneObject* LevelCheck::require(rwd::Scene& scene, const char* name, const char* role) {
  rwd::SceneObject* o = scene.findIncludingHidden(name);
  if (!o) need(name, std::string("missing (") + role + ")");
  return o;
}

void LevelCheck::requireWidget(rwd::Scene& scene, const char* name, const char* role) {
  rwd::SceneObject* o = require(scene, name, role);
  if (o && !o->getComponent<rwd::ScreenWidget>()) need(name, std::string("has no ScreenWidget (") + role + ")");
}

std::vector<std::string> LevelCheck::run(rwd::Scene& scene) {
  problems_.clear();
  int level = 0;
  const bool numbered = JControlledCar::parseLevelNumber(scene.name(), level);
  if (!numbered) need(scene.name(), "a level scene is named LEVEL and its number (the level controller reads it)");

  // The objects the level's classes find by name, as each class declares them where it
  // registers: the approach, the spawn point, the overlay, the fire, the controls' group.
  const rwd::ClassInfo* levelClasses[] = {engine_.registry->infoOf<waypoints>(), engine_.registry->infoOf<newsmoothfollow>(),
                                          engine_.registry->infoOf<JControlledCar>(), engine_.registry->infoOf<multitouch>()};
  for (const rwd::ClassInfo* info : levelClasses) {
    if (!info) continue;
    for (std::string& p : rwd::SceneManager::unmetNeeds(scene, *info)) problems_.push_back(std::move(p));
  }
  if (rwd::SceneObject* panel = scene.findIncludingHidden(JControlledCar::kPanelName)) {
    bool behaviour = false;
    for (auto& c : panel->components()) behaviour |= c->className() == "pausescreen";
    if (!behaviour) need("pausescreen", "has no pausescreen behaviour (the panel's buttons)");
    for (const char* b : kPauseButtons) {
      rwd::SceneObject* button = panel->findChild(b);
      if (!button) {
        need(std::string("pausescreen/") + b, "missing (a button of the pause panel)");
      } else if (!button->getComponent<rwd::ScreenWidget>()) {
        need(std::string("pausescreen/") + b, "has no ScreenWidget (a button of the pause panel)");
      }
    }
  }
  if (const Content::Level* l = numbered ? Content::current().level(level) : nullptr; l && l->help)
    requireWidget(scene, JControlledCar::kHelpName, "the help card of the first level");
  if (numbered && JControlledCar::isNightLevel(level)) require(scene, JControlledCar::kLightName, "the light of a night level");

  // The driving controls: the behaviours and the widgets they find by name.
  if (scene.componentsOfType<multitouch>().empty()) need("drivingcontrols", "no multitouch (the pedals)");
  if (scene.componentsOfType<steerworking>().empty()) need("drivingcontrols", "no steerworking (the steering wheel)");
  if (scene.componentsOfType<changetexture>().empty()) need("drivingcontrols", "no changetexture (the gear lever)");
  if (scene.componentsOfType<ControlsActivate>().empty()) need("controlsholder", "no ControlsActivate (shows the controls)");
  for (const char* w : {"accelerate", "brake", "gearslot"}) requireWidget(scene, w, "a driving control");
  require(scene, "gearknob", "the knob of the gear lever");

  if (scene.componentsOfType<newsmoothfollow>().empty()) need("Main Camera", "no newsmoothfollow (it builds the aircraft)");
  checkBay(scene);
  checkAircraft(scene);
  return problems_;
}

void LevelCheck::checkBay(rwd::Scene& scene) {
  rwd::SceneObject* bay = nullptr;
  for (auto& o : scene.objects()) {
    if (!o->destroyed() && startsWith(o->name(), "Destination")) {
      bay = o.get();
      break;
    }
  }
  if (!bay) {
    need("Destination", "missing (the parking bay, with \"Front\" and \"Back\" trigger volumes)");
    return;
  }
  for (const char* tag : {"Front", "Back"}) {
    rwd::SceneObject* zone = childWithTag(*bay, tag);
    rwd::Collider* c = zone ? zone->getComponent<rwd::Collider>() : nullptr;
    if (!zone) {
      need(bay->name(), std::string("has no child tagged \"") + tag + "\" (the parking check's volume)");
    } else if (!c || !c->isTrigger()) {
      need(bay->name() + "/" + zone->name(), std::string("the \"") + tag + "\" volume needs a trigger collider");
    }
  }
  checkReach(scene, *bay);
}

// The bay must lie on the ground, inside the fence, with nothing solid standing in it; the
// landing must end inside the fence too.
void LevelCheck::checkReach(rwd::Scene& scene, rwd::SceneObject& bay) {
  const glm::vec3 centre = bay.position();

  // The fence: the walls named Fence... bound the field. Each wall is the long axis of its box
  // collider, turned with its object (a field may lie at any heading); a point is inside when a
  // line from it crosses the walls an odd number of times.
  struct Wall {
    glm::vec2 a, b;
  };
  std::vector<Wall> walls;
  for (auto& o : scene.objects()) {
    if (o->destroyed() || !startsWith(o->name(), "Fence")) continue;
    auto* box = o->getComponent<rwd::BoxCollider>();
    if (!box) continue;
    const glm::vec3 size = box->size();
    const glm::vec3 along = size.z >= size.x ? glm::vec3(0.f, 0.f, size.z * 0.5f) : glm::vec3(size.x * 0.5f, 0.f, 0.f);
    const glm::vec3 mid = o->position() + o->rotation() * box->center();
    const glm::vec3 half = o->rotation() * along;
    walls.push_back({{mid.x - half.x, mid.z - half.z}, {mid.x + half.x, mid.z + half.z}});
  }
  auto inside = [&](const glm::vec3& p) {
    bool in = false;
    for (const Wall& w : walls) {
      if ((w.a.y > p.z) == (w.b.y > p.z)) continue;
      const float x = w.a.x + (p.z - w.a.y) * (w.b.x - w.a.x) / (w.b.y - w.a.y);
      if (x > p.x) in = !in;
    }
    return in;
  };
  if (walls.size() < 3) {
    need("Fence", "no fence round the field (solid objects named Fence...)");
  } else {
    if (!inside(centre)) need(bay.name(), "the bay lies outside the fence at " + where(centre.x, centre.z));
    if (rwd::SceneObject* w4 = scene.findIncludingHidden("w4"); w4 && !inside(w4->position()))
      need("w4", "the landing ends outside the fence at " + where(w4->position().x, w4->position().z));
  }

  // Points of the bay's floor: its centre and the corners of its volumes, pulled in a little.
  std::vector<glm::vec3> floor{centre};
  for (const char* tag : {"Front", "Back"}) {
    rwd::SceneObject* zone = childWithTag(bay, tag);
    auto* box = zone ? zone->getComponent<rwd::BoxCollider>() : nullptr;
    if (!box) continue;
    const glm::vec3 h = box->size() * 0.4f;
    for (float sx : {-1.f, 1.f}) {
      for (float sz : {-1.f, 1.f}) {
        glm::vec3 p = zone->transformPoint(box->center() + glm::vec3(sx * h.x, 0.f, sz * h.z));
        floor.push_back(glm::vec3(p.x, centre.y, p.z));
      }
    }
  }

  // What stands on the floor: the nearest solid surface from the aircraft's height down.
  std::set<std::string> reported;
  for (const glm::vec3& p : floor) {
    rwd::RayHit hit;
    const glm::vec3 from = p + glm::vec3(0.f, kAircraftHeight, 0.f);
    if (!engine_.physics->raycast(from, glm::vec3(0.f, -1.f, 0.f), kAircraftHeight + 50.f, hit)) {
      if (reported.insert("ground").second) need(bay.name(), "no ground under the bay at " + where(p.x, p.z));
    } else if (hit.point.y > p.y + kGroundTolerance) {
      const std::string what = hit.object ? rootOf(*hit.object).name() : "a collider";
      if (reported.insert(what).second)
        need(bay.name(), "\"" + what + "\" stands in the bay at " + where(p.x, p.z) + " (a solid collider)");
    } else if (hit.point.y < p.y - kGroundTolerance) {
      if (reported.insert("floats").second) need(bay.name(), "the bay floats above the ground at " + where(p.x, p.z));
    }
  }
  // A ray that starts inside a solid box does not see it: look for boxes around the floor too.
  for (rwd::BoxCollider* box : scene.componentsOfType<rwd::BoxCollider>()) {
    if (box->isTrigger() || box->attachedRigidbody()) continue;
    const rwd::SceneObject& o = box->object();
    const glm::vec3 half = box->size() * 0.5f;
    for (const glm::vec3& p : floor) {
      bool in = false;
      for (float up : {0.5f, 1.5f, kAircraftHeight - 0.5f}) {
        const glm::vec3 local = o.inverseTransformPoint(p + glm::vec3(0.f, up, 0.f)) - box->center();
        in |= std::abs(local.x) < half.x && std::abs(local.y) < half.y && std::abs(local.z) < half.z;
      }
      const std::string what = rootOf(o).name();
      if (in && reported.insert(what).second)
        need(bay.name(), "the bay lies inside the solid collider of \"" + what + "\" at " + where(p.x, p.z));
    }
  }
}

// The aircraft the level builds (the prefabs its components need): the cockpit point and the
// body the camera follows.
void LevelCheck::checkAircraft(rwd::Scene& scene) {
  std::set<std::string> prefabs;
  for (rwd::Behaviour* b : scene.componentsOfType<rwd::Behaviour>()) {
    if (const rwd::ClassInfo* info = engine_.registry->find(b->className()))
      prefabs.insert(info->requiredPrefabs.begin(), info->requiredPrefabs.end());
  }
  if (prefabs.empty()) need("aircraft", "no component of the level names the aircraft's prefab");
  for (const std::string& name : prefabs) {
    // Built well away from the field, looked at and taken away at the end of the frame.
    rwd::SceneObject* made = engine_.scenes->instantiate(name, glm::vec3(0.f, -1000.f, 0.f), glm::quat(1.f, 0.f, 0.f, 0.f));
    const std::string label = "aircraft \"" + name + "\"";
    if (!made) {
      need(label, "cannot be built");
      continue;
    }
    if (!made->findChild("Driverposition")) need(label, "has no \"Driverposition\" (the cockpit view)");
    if (made->name() != "truck" && !made->findChild("truck")) need(label, "has no \"truck\" (the body the camera follows)");
    if (!made->getComponent<JControlledCar>()) need(label, "has no JControlledCar (the level controller)");
    if (!made->getComponentInChildren<waypoints>()) need(label, "has no waypoints (the landing approach)");
    if (made->scene()) made->scene()->destroy(made);
  }
}

}  // namespace game
