#include "platform/physics/WheelCollider.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

#include "platform/physics/RigidBody.h"
#include "platform/scene/SceneObject.h"

namespace rwd {

void WheelCollider::getWorldPose(glm::vec3& position, glm::quat& rotation) const {
  const float travel = std::max(suspensionDistance, 0.f);
  const float ext = extension_ < 0.f ? travel : extension_;
  const RigidBody* body = attachedRigidbody();
  // The wheel hangs below its mount along the body's own up axis, whatever the wheel
  // object's own pose; without a body it hangs below its own object.
  const SceneObject& frame = body ? body->object() : object();
  const glm::vec3 mount = body ? mount_ : center;
  const glm::quat q = frame.rotation();
  position = body ? frame.position() + q * (mount - glm::vec3(0.f, ext, 0.f))
                  : frame.transformPoint(center) - q * glm::vec3(0.f, ext, 0.f);
  const glm::quat steer = glm::angleAxis(glm::radians(-steerAngle), glm::vec3(0.f, 1.f, 0.f));
  const glm::quat roll = glm::angleAxis(spin_, glm::vec3(1.f, 0.f, 0.f));
  rotation = q * steer * roll;
}

void WheelCollider::describe(ColliderShape& out) const {
  out.kind = ColliderShape::Kind::Wheel;
  out.center = center;
  out.radius = radius;
}

}  // namespace rwd
