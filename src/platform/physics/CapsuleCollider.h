#pragma once
#include <glm/vec3.hpp>

#include "platform/physics/Collider.h"

namespace rwd {

// A capsule collider: `center`, `radius`, `height` (end to end, caps included) and
// `direction`, the axis it lies along (0 = x, 1 = y, 2 = z).
class CapsuleCollider : public Collider {
 public:
  // Centre of the capsule in the object's own space.
  const glm::vec3& center() const { return center_; }
  // Moves the capsule within its object; takes effect at the next physics step.
  void setCenter(const glm::vec3& c);
  // Radius in m.
  float radius() const { return radius_; }
  // Sets the radius; values not above 0 or non-finite are refused with a log line.
  void setRadius(float r);
  // Length end to end, caps included.
  float height() const { return height_; }
  // Sets the height; negative or non-finite values are refused with a log line.
  void setHeight(float h);
  // Axis the capsule lies along.
  int direction() const { return axis_; }
  // Sets the axis (0, 1 or 2); other values are refused with a log line.
  void setDirection(int axis);
  // Describes the capsule to the physics world when it builds the shape.
  void describe(ColliderShape& out) const override;

 private:
  glm::vec3 center_{0.f};
  float radius_ = 0.5f;
  float height_ = 2.f;
  int axis_ = 1;
};

}  // namespace rwd
