/*
 * Flies its object along four path points, one straight step per frame, and reports progress
 * through camerachange and islanded. The target index moves on when the object comes within
 * waypointRadius, but the flight ends only when it stands exactly on the fourth point. Arrival
 * raises the shared JControlledCar::skip flag; the same flag, once set, places the object on that
 * point directly.
 */
#include "level/intro/waypoints.h"

#include <glm/geometric.hpp>
#include <string>

#include "level/controller/JControlledCar.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Scenes.h"
#include "platform/time/Clock.h"

namespace game {

namespace {

// Straight-line step that lands exactly on the target when it is nearer than the step.
glm::vec3 moveTowards(const glm::vec3& from, const glm::vec3& to, float step) {
  const glm::vec3 d = to - from;
  const float len = glm::length(d);
  if (len <= step || len == 0.f) return to;
  return from + d / len * step;
}

// The limit applies to the squared distance, so points count as equal within 0.00001 units.
bool samePoint(const glm::vec3& a, const glm::vec3& b) {
  const glm::vec3 d = a - b;
  return glm::dot(d, d) < 1e-10f;
}

}  // namespace

void waypoints::onStart() {
  if (waypoints1.size() < 4) waypoints1.resize(4);
  for (int i = 0; i < 4; ++i) {
    rwd::SceneObject* o = scenes().find(kPoints[i]);
    // The second lookup lets a path point that is hidden in the scene still be used.
    if (!o) o = scenes().findIncludingHidden(kPoints[i]);
    waypoints1[i] = o;
  }
  targetwaypoint = 0;
  islanded = false;
  camerachange = false;
}

void waypoints::onFrame() {
  const float dt = time().deltaTime();
  speed = kApproachSpeed;
  rwd::SceneObject* w4 = waypoints1.size() >= 4 ? waypoints1[3].get() : nullptr;
  const int count = static_cast<int>(waypoints1.size());
  if (targetwaypoint < 0) targetwaypoint = 0;

  // A path point missing from the scene stops the flight where it is; the skip below still
  // works as long as "w4" exists.
  rwd::SceneObject* target = targetwaypoint < count ? waypoints1[targetwaypoint].get() : nullptr;
  // At most one point is passed per frame, even if the next is also within the radius.
  if (target && glm::length(target->position() - object().position()) <= waypointRadius) ++targetwaypoint;
  // With four points, coming within the radius of the last makes the index 4. Setting it back to 3
  // keeps the object flying until it lands exactly on the point.
  if (targetwaypoint >= count) {
    targetwaypoint = 3;
    speed = kFinalSpeed;
  } else {
    // Set at the third point and kept through the fourth, until arrival or a skip clears it.
    if (targetwaypoint == 2) camerachange = true;
    if (targetwaypoint == 3) speed = kFinalSpeed;
  }
  target = targetwaypoint < count ? waypoints1[targetwaypoint].get() : nullptr;
  if (target) {
    object().setPosition(moveTowards(object().position(), target->position(), speed * dt));
  } else if (!warned_) {
    // Logged once, since a missing point would otherwise fill the log every frame.
    warned_ = true;
    rwd::Log::info("waypoints on \"" + object().name() + "\": path point " + std::to_string(targetwaypoint + 1) +
                   " is missing from the scene; the landing intro cannot fly on");
  }

  if (w4 && samePoint(object().position(), w4->position())) {
    camerachange = false;
    islanded = true;
    rwd::Log::info("speed decrease");
    JControlledCar::skip = true;
  } else {
    islanded = false;
  }

  // Runs in the arrival frame too, and holds the object on the last point for as long as skip
  // stays set.
  if (JControlledCar::skip && w4) {
    object().setPosition(w4->position());
    camerachange = false;
    islanded = true;
  }
}

}  // namespace game
