#pragma once
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

namespace rwd {

// One corner of a mesh: position, unit normal, texture coordinate (v = 0 at the image's top
// row) and a vertex colour that multiplies the material colour.
struct Vertex {
  glm::vec3 position{0.f};
  glm::vec3 normal{0.f, 1.f, 0.f};
  glm::vec2 uv{0.f};
  glm::vec4 color{1.f};
};

// Triangles on the CPU side, counter-clockwise when seen from outside. Plain data: game code
// builds it with MeshBuilder without any GPU; the renderer uploads it lazily when first drawn.
struct MeshData {
  std::vector<Vertex> vertices;
  std::vector<std::uint32_t> indices;  // three per triangle
  glm::vec3 boundsMin{0.f};
  glm::vec3 boundsMax{0.f};

  // Recomputes boundsMin/boundsMax from the vertices; MeshBuilder calls it on every mesh it makes.
  void computeBounds();
  std::size_t triangleCount() const { return indices.size() / 3; }
};

}  // namespace rwd
