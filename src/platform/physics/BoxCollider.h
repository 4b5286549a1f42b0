#pragma once
#include <glm/vec3.hpp>

#include "platform/physics/Collider.h"

namespace rwd {

// A box collider: `center` in the object's own space, `size` the full edge lengths.
class BoxCollider : public Collider {
 public:
  // Centre of the box in the object's own space.
  const glm::vec3& center() const { return center_; }
  // Moves the box within its object; takes effect at the next physics step.
  void setCenter(const glm::vec3& c);
  // Full edge lengths.
  const glm::vec3& size() const { return size_; }
  // Resizes the box; negative or non-finite sizes are refused with a log line.
  void setSize(const glm::vec3& s);
  // Describes the box to the physics world when it builds the shape.
  void describe(ColliderShape& out) const override;

 private:
  glm::vec3 center_{0.f};
  glm::vec3 size_{1.f};
};

}  // namespace rwd
