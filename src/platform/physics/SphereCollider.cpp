/*
 * Checks and stores a sphere's centre and radius, calls shapeChanged() after each accepted change,
 * and copies both values into the shape description on request.
 */
#include "platform/physics/SphereCollider.h"

#include <cmath>

#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"

namespace rwd {

void SphereCollider::setCenter(const glm::vec3& c) {
  // A NaN or infinity in one part makes the sum non-finite, so one test covers all three.
  if (!std::isfinite(c.x + c.y + c.z)) {
    Log::error("SphereCollider on \"" + object().name() + "\": center must be finite");
    return;
  }
  center_ = c;
  shapeChanged();
}

void SphereCollider::setRadius(float r) {
  if (!std::isfinite(r) || r <= 0.f) {
    Log::error("SphereCollider on \"" + object().name() + "\": radius must be above 0");
    return;
  }
  radius_ = r;
  shapeChanged();
}

void SphereCollider::describe(ColliderShape& out) const {
  out.kind = ColliderShape::Kind::Sphere;
  out.center = center_;
  out.radius = radius_;
}

}  // namespace rwd
