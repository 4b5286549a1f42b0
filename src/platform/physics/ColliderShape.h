#pragma once
#include <glm/vec3.hpp>
#include <vector>

namespace rwd {

// The geometry of one collider in its object's own space, before the object's scale; the
// physics world builds its collision shape from it whenever the collider joins or changes.
struct ColliderShape {
  enum class Kind { Box, Sphere, Capsule, ConvexHull, TriangleMesh, Wheel };
  Kind kind = Kind::Box;
  glm::vec3 center{0.f};
  glm::vec3 size{1.f};                               // box: full edge lengths
  float radius = 0.5f;                               // sphere, capsule, wheel
  float height = 2.f;                                // capsule: end to end, caps included
  int axis = 1;                                      // capsule: 0 = x, 1 = y, 2 = z
  const std::vector<glm::vec3>* vertices = nullptr;  // hull and mesh
  const std::vector<int>* triangles = nullptr;       // mesh: three indices a triangle
};

}  // namespace rwd
