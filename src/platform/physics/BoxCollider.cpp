/*
 * Holds the centre and edge lengths of a box, refuses unusable values, and reports each accepted
 * change through shapeChanged().
 */
#include "platform/physics/BoxCollider.h"

#include <cmath>

#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"

namespace rwd {

void BoxCollider::setCenter(const glm::vec3& c) {
  // One sum tests all three axes, because a NaN or an infinity in any of them makes the sum
  // non-finite. A refused value leaves the old centre in place.
  if (!std::isfinite(c.x + c.y + c.z)) {
    Log::error("BoxCollider on \"" + object().name() + "\": center must be finite");
    return;
  }
  center_ = c;
  shapeChanged();
}

void BoxCollider::setSize(const glm::vec3& s) {
  if (!std::isfinite(s.x + s.y + s.z) || s.x < 0.f || s.y < 0.f || s.z < 0.f) {
    Log::error("BoxCollider on \"" + object().name() + "\": size must be 0 or more on every axis");
    return;
  }
  size_ = s;
  shapeChanged();
}

void BoxCollider::describe(ColliderShape& out) const {
  out.kind = ColliderShape::Kind::Box;
  out.center = center_;
  out.size = size_;
}

}  // namespace rwd
