#include "level/props/carRevolveAnim.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/scene/FieldCodec.h"
#include "platform/scene/SceneObject.h"

// The scenes' Euler convention applies the turns about z, then x, then y.
void carRevolveAnim::onFrame() {
  object().setLocalRotation(object().localRotation() * rwd::eulerDegreesToQuat(glm::vec3(0.f, y, z)));
}
