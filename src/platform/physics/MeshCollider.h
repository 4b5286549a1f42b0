#pragma once
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "platform/physics/Collider.h"

namespace rwd {

// A collider made from vertices given in the scene (object space). With `convex` it is the
// convex hull of the vertices; otherwise the triangles (three vertex indices each) form a
// triangle mesh, which only static colliders can use: on a rigid body it becomes the hull.
class MeshCollider : public Collider {
 public:
  // Vertices in the object's own space.
  const std::vector<glm::vec3>& vertices() const { return vertices_; }
  // Three vertex indices a triangle.
  const std::vector<int>& triangles() const { return triangles_; }
  // Whether the collider is the convex hull of its vertices.
  bool convex() const { return convex_; }
  // Replaces the geometry; false with `error` set (and nothing changed) when the data is bad.
  bool setMesh(std::vector<glm::vec3> vertices, std::vector<int> triangles, std::string& error);
  // Replaces the vertices alone (scene loading); the pair is checked when the shape is built.
  void setVertices(std::vector<glm::vec3> vertices);
  // Replaces the triangles alone (scene loading); the pair is checked when the shape is built.
  void setTriangles(std::vector<int> triangles);
  // Switches between hull and triangle mesh; takes effect at the next physics step.
  void setConvex(bool on);
  // Checks vertices and triangles; false with `error` set when they cannot make a shape.
  static bool validate(const std::vector<glm::vec3>& vertices, const std::vector<int>& triangles, bool convex,
                       std::string& error);
  // Describes the mesh to the physics world when it builds the shape.
  void describe(ColliderShape& out) const override;

 private:
  std::vector<glm::vec3> vertices_;
  std::vector<int> triangles_;
  bool convex_ = false;
};

}  // namespace rwd
