/*
 * Spins its object evenly by scaling each turn with frame time: 0.02 s adds 0.6 degrees.
 */
#include "level/props/Rotate.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/scene/SceneObject.h"
#include "platform/time/Clock.h"

void Rotate::onFrame() {
  const float deg = kDegreesPerSecond * time().deltaTime();
  object().setLocalRotation(object().localRotation() * glm::angleAxis(glm::radians(deg), glm::vec3(0.f, 1.f, 0.f)));
}
