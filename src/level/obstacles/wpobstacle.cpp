#include "level/obstacles/wpobstacle.h"

#include <glm/geometric.hpp>

#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Clock.h"

namespace game {

rwd::Routine wpobstacle::startDelay() {
  co_await rwd::WaitSeconds{kStartDelay};
  isstart = true;
}

void wpobstacle::onStart() {
  startRoutine(startDelay());
  targetwaypoint = 0;
  isstart = false;
}

void wpobstacle::onFrame() {
  const int count = static_cast<int>(waypoints.size());
  if (count == 0) return;
  if (targetwaypoint < 0 || targetwaypoint >= count) targetwaypoint = 0;
  rwd::SceneObject* target = waypoints[targetwaypoint].get();

  // The test comes before the move, so the obstacle turns for the next point as soon as it is
  // within reach of the current one.
  if (isstart && target && glm::length(target->position() - object().position()) <= waypointRadius) {
    ++targetwaypoint;
    if (targetwaypoint >= count) {
      targetwaypoint = 0;
      // Switched off from the next frame on; this frame still takes its step.
      if (!loop) setEnabled(false);
    }
    target = waypoints[targetwaypoint].get();
  }
  if (!target) return;  // a path point that is not in the scene: wait here

  const glm::vec3 from = object().position();
  const glm::vec3 d = target->position() - from;
  const float len = glm::length(d);
  const float step = speed * time().deltaTime();
  object().setPosition(len <= step || len == 0.f ? target->position() : from + d / len * step);

  rwd::SceneObject* last = waypoints[count - 1].get();
  if (last) {
    const glm::vec3 e = object().position() - last->position();
    if (glm::dot(e, e) < 1e-10f) rwd::Log::info("destination");
  }
}

}  // namespace game
