#pragma once
#include <cstdint>
#include <glm/vec3.hpp>

namespace rwd {

// A contact or trigger overlap that began in the last physics step, between the colliders
// of creation numbers `a` < `b`; the physics world turns it into the objects' hooks.
struct ContactEvent {
  std::uint32_t a = 0;
  std::uint32_t b = 0;
  bool trigger = false;
  glm::vec3 point{0.f};             // first contact point, world space
  glm::vec3 normal{0.f};            // points from b's surface toward a
  glm::vec3 relativeVelocity{0.f};  // velocity of a minus velocity of b at the point
};

}  // namespace rwd
