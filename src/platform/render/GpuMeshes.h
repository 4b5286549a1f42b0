#pragma once
#include <glm/vec3.hpp>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "platform/render/MeshData.h"

namespace rwd {

// GPU copies of CPU meshes, made the first time a mesh is drawn and dropped once no object
// holds the mesh any more. Every mesh has its own vertex array; the per-instance attributes
// (locations 4 to 11) are pointed at the frame's instance buffer by the renderer per draw.
class GpuMeshes {
 public:
  // A mesh as the GPU holds it.
  struct Mesh {
    unsigned int vao = 0;
    unsigned int vbo = 0;
    unsigned int ibo = 0;
    int indexCount = 0;
    unsigned int indexType = 0;  // GL_UNSIGNED_SHORT or GL_UNSIGNED_INT
    glm::vec3 centre{0.f};       // bounding sphere in mesh space
    float radius = 0.f;
    glm::vec3 halfSize{0.f};  // half the bounding box's extent in mesh space, about centre
  };

  // An empty table.
  GpuMeshes() = default;
  ~GpuMeshes();
  GpuMeshes(const GpuMeshes&) = delete;
  GpuMeshes& operator=(const GpuMeshes&) = delete;

  // The GPU mesh of `mesh`, uploading it on first use; null for an empty mesh or one
  // with an index past its vertices (logged once).
  const Mesh* get(const std::shared_ptr<const MeshData>& mesh);
  // A mesh the renderer makes afresh each frame (the cut pieces of the ground), in its slot
  // `slot`: the slot's buffers are kept and refilled frame after frame. `corners` holds three
  // per triangle, at most 65535; null for none or more.
  const Mesh* stream(std::size_t slot, const std::vector<Vertex>& corners);
  // Frees the GPU copies of meshes nobody holds any more; the renderer calls it now and then.
  void sweep();
  // Frees everything; the renderer calls it before its context goes away.
  void releaseAll();
  std::size_t size() const { return meshes_.size(); }

 private:
  struct Entry {
    std::weak_ptr<const MeshData> source;
    Mesh mesh;
  };
  static void destroy(Mesh& m);
  // A new vertex array with a vertex and an index buffer, the vertex attributes pointed at the
  // one and the instance attributes made per instance; left bound.
  static Mesh make();
  // Bounds of the vertices.
  static void bound(Mesh& m, const std::vector<Vertex>& vertices);
  struct Stream {
    Mesh mesh;
    std::size_t indices = 0;  // how many 0, 1, 2, ... its index buffer holds
  };
  std::deque<Stream> streams_;
  std::map<const MeshData*, Entry> meshes_;
  std::set<const MeshData*> refused_;  // broken meshes already reported
};

}  // namespace rwd
