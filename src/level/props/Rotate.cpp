#include "level/props/Rotate.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/scene/SceneObject.h"
#include "platform/time/Clock.h"

namespace game {

void Rotate::onFrame() {
  const float deg = kDegreesPerSecond * time().deltaTime();
  // Paused (no game time) the radar stands: a turn by nothing is no turn, while the product
  // with it, normalised, can move the last bit and make the scene look changed every frame.
  if (deg == 0.f) return;
  object().setLocalRotation(object().localRotation() * glm::angleAxis(glm::radians(deg), glm::vec3(0.f, 1.f, 0.f)));
}

}  // namespace game
