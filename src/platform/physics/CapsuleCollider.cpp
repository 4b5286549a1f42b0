/*
 * Checks and stores a capsule's geometry in its object's own space. Each accepted setter ends in
 * shapeChanged(), which raises the shape version; a refused value leaves both the field and the
 * version as they were.
 */
#include "platform/physics/CapsuleCollider.h"

#include <cmath>

#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"

namespace rwd {

void CapsuleCollider::setCenter(const glm::vec3& c) {
  // One test covers all three components, because a NaN or infinity in one carries into the sum.
  if (!std::isfinite(c.x + c.y + c.z)) {
    Log::error("CapsuleCollider on \"" + object().name() + "\": center must be finite");
    return;
  }
  center_ = c;
  shapeChanged();
}

void CapsuleCollider::setRadius(float r) {
  if (!std::isfinite(r) || r <= 0.f) {
    Log::error("CapsuleCollider on \"" + object().name() + "\": radius must be above 0");
    return;
  }
  radius_ = r;
  shapeChanged();
}

void CapsuleCollider::setHeight(float h) {
  if (!std::isfinite(h) || h < 0.f) {
    Log::error("CapsuleCollider on \"" + object().name() + "\": height must be 0 or more");
    return;
  }
  height_ = h;
  shapeChanged();
}

void CapsuleCollider::setDirection(int axis) {
  if (axis < 0 || axis > 2) {
    Log::error("CapsuleCollider on \"" + object().name() + "\": direction must be 0, 1 or 2");
    return;
  }
  axis_ = axis;
  shapeChanged();
}

// Writes the capsule's fields only; size, vertices and triangles keep whatever `out` already held.
void CapsuleCollider::describe(ColliderShape& out) const {
  out.kind = ColliderShape::Kind::Capsule;
  out.center = center_;
  out.radius = radius_;
  out.height = height_;
  out.axis = axis_;
}

}  // namespace rwd
