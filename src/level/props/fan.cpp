/*
 * Spins an object by the sum of two rates, one picked by the accelerator flag and one by the
 * landed flag, scaled by frame time.
 */
#include "level/props/fan.h"

#include <glm/gtc/quaternion.hpp>

#include "level/controls/multitouch.h"
#include "level/intro/waypoints.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Clock.h"

namespace game {

// Turns about the same axis add up, so this sum equals the two turns in onFrame: accelerating
// after landing gives 1000 + 500 = 1500.
float fan::degreesPerSecond(bool accelerating, bool landed) {
  return (accelerating ? kThrottleRate : kIdleRate) + (landed ? kLandedRate : kFlyingRate);
}

void fan::onFrame() {
  const float dt = time().deltaTime();
  if (dt == 0.f) return;  // paused: no turn (see Rotate)
  const glm::vec3 y(0.f, 1.f, 0.f);
  const float first = dt * (multitouch::accelG ? kThrottleRate : kIdleRate);
  const float second = dt * (waypoints::islanded ? kLandedRate : kFlyingRate);
  object().setLocalRotation(object().localRotation() * glm::angleAxis(glm::radians(first), y) *
                            glm::angleAxis(glm::radians(second), y));
}

}  // namespace game
