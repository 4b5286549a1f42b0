#include "level/props/arrowrotate.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/scene/SceneObject.h"
#include "platform/time/Clock.h"

namespace game {

void arrowrotate::onFrame() {
  // A step per frame at normal speed; the pause (time scale 0) stops it.
  const float deg = kDegreesPerFrame * time().timeScale();
  if (deg == 0.f) return;
  object().setLocalRotation(object().localRotation() * glm::angleAxis(glm::radians(deg), glm::vec3(0.f, 1.f, 0.f)));
}

}  // namespace game
