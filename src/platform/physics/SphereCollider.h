#pragma once
#include <glm/vec3.hpp>

#include "platform/physics/Collider.h"

namespace rwd {

// A sphere collider: `center` in the object's own space and `radius`.
class SphereCollider : public Collider {
 public:
  // Centre of the sphere in the object's own space.
  const glm::vec3& center() const { return center_; }
  // Moves the sphere within its object; takes effect at the next physics step.
  void setCenter(const glm::vec3& c);
  // Radius in m.
  float radius() const { return radius_; }
  // Sets the radius; values not above 0 or non-finite are refused with a log line.
  void setRadius(float r);
  // Describes the sphere to the physics world when it builds the shape.
  void describe(ColliderShape& out) const override;

 private:
  glm::vec3 center_{0.f};
  float radius_ = 0.5f;
};

}  // namespace rwd
