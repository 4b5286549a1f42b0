#include "level/props/carRevolveAnim.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/scene/FieldCodec.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Clock.h"

namespace game {

// The scenes' Euler convention applies the turns about z, then x, then y.
void carRevolveAnim::onFrame() {
  // A step per frame at normal speed; the pause (time scale 0) stops it.
  const float k = time().timeScale();
  if (k == 0.f) return;
  object().setLocalRotation(object().localRotation() * rwd::eulerDegreesToQuat(glm::vec3(0.f, y * k, z * k)));
}

}  // namespace game
