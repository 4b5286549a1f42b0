/*
 * Holds a mesh collider's geometry and decides whether it can form a shape. setMesh runs validate
 * first and stores only data that passes, while setVertices, setTriangles and setConvex store what
 * they get unchecked, so the three members may disagree for a while. Each of them calls
 * shapeChanged after storing, and describe then hands out the current state.
 */
#include "platform/physics/MeshCollider.h"

#include <cmath>

#include "platform/log/Log.h"

namespace rwd {

bool MeshCollider::validate(const std::vector<glm::vec3>& vertices, const std::vector<int>& triangles, bool convex,
                            std::string& error) {
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    const glm::vec3& v = vertices[i];
    if (!std::isfinite(v.x + v.y + v.z)) {
      error = "vertex " + std::to_string(i) + " is not finite";
      return false;
    }
  }
  if (triangles.size() % 3 != 0) {
    error = "triangles must hold three vertex indices each (" + std::to_string(triangles.size()) + " given)";
    return false;
  }
  // With 4 vertices, indices 0 to 3 pass while 4 and -1 fail; without vertices, any index fails
  // here.
  for (std::size_t i = 0; i < triangles.size(); ++i) {
    if (triangles[i] < 0 || static_cast<std::size_t>(triangles[i]) >= vertices.size()) {
      error = "triangle index " + std::to_string(triangles[i]) + " at " + std::to_string(i) + " names no vertex (" +
              std::to_string(vertices.size()) + " vertices)";
      return false;
    }
  }
  if (convex && vertices.size() < 3) {
    error = "a convex mesh needs at least 3 vertices";
    return false;
  }
  // A non-convex mesh with neither vertices nor triangles passes.
  if (!convex && triangles.empty() && !vertices.empty()) {
    error = "a triangle mesh needs triangles (or set convex)";
    return false;
  }
  return true;
}

bool MeshCollider::setMesh(std::vector<glm::vec3> vertices, std::vector<int> triangles, std::string& error) {
  if (!validate(vertices, triangles, convex_, error)) return false;
  vertices_ = std::move(vertices);
  triangles_ = std::move(triangles);
  shapeChanged();
  return true;
}

void MeshCollider::setVertices(std::vector<glm::vec3> vertices) {
  vertices_ = std::move(vertices);
  shapeChanged();
}

void MeshCollider::setTriangles(std::vector<int> triangles) {
  triangles_ = std::move(triangles);
  shapeChanged();
}

void MeshCollider::setConvex(bool on) {
  convex_ = on;
  shapeChanged();
}

void MeshCollider::describe(ColliderShape& out) const {
  out.kind = convex_ ? ColliderShape::Kind::ConvexHull : ColliderShape::Kind::TriangleMesh;
  out.center = glm::vec3(0.f);
  // Pointers to the members, not copies: they are valid only while this collider lives, and later
  // setter calls change what they show.
  out.vertices = &vertices_;
  out.triangles = &triangles_;
}

}  // namespace rwd
