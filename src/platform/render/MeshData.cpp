/*
 * Fits a mesh's axis-aligned box around its vertex positions.
 */
#include "platform/render/MeshData.h"

#include <glm/common.hpp>

namespace rwd {

void MeshData::computeBounds() {
  if (vertices.empty()) {
    boundsMin = boundsMax = glm::vec3(0.f);
    return;
  }
  // Starting from a real vertex keeps the origin out of the box of a mesh that lies away from it.
  boundsMin = boundsMax = vertices.front().position;
  for (const Vertex& v : vertices) {
    boundsMin = glm::min(boundsMin, v.position);
    boundsMax = glm::max(boundsMax, v.position);
  }
}

}  // namespace rwd
