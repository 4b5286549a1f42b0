#include "level/props/arrowrotate.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/scene/SceneObject.h"

void arrowrotate::onFrame() {
  object().setLocalRotation(object().localRotation() *
                            glm::angleAxis(glm::radians(kDegreesPerFrame), glm::vec3(0.f, 1.f, 0.f)));
}
