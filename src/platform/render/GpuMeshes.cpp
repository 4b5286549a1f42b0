/*
 * Uploads CPU meshes into GL vertex arrays and hands out pointers to them, along two paths. Shared
 * meshes sit in a map keyed by the address of their data, with a weak pointer telling whether that
 * data still lives; geometry rebuilt each frame refills numbered slots instead. Both paths create
 * their buffers through make() and take their bounds from the vertices.
 */
#include "platform/render/GpuMeshes.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstddef>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "platform/log/Log.h"

namespace rwd {

// After an earlier releaseAll() both containers are empty, so this makes no GL call then.
GpuMeshes::~GpuMeshes() { releaseAll(); }

void GpuMeshes::destroy(Mesh& m) {
  if (m.vao) glDeleteVertexArrays(1, &m.vao);
  if (m.vbo) glDeleteBuffers(1, &m.vbo);
  if (m.ibo) glDeleteBuffers(1, &m.ibo);
  m = Mesh{};
}

void GpuMeshes::releaseAll() {
  for (auto& [key, e] : meshes_) destroy(e.mesh);
  meshes_.clear();
  for (Stream& s : streams_) destroy(s.mesh);
  streams_.clear();
}

GpuMeshes::Mesh GpuMeshes::make() {
  Mesh m;
  glGenVertexArrays(1, &m.vao);
  glBindVertexArray(m.vao);
  glGenBuffers(1, &m.vbo);
  glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
  const auto stride = static_cast<GLsizei>(sizeof(Vertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, uv)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, color)));
  for (GLuint loc = 4; loc <= 11; ++loc) {
    glEnableVertexAttribArray(loc);
    glVertexAttribDivisor(loc, 1);
  }
  glGenBuffers(1, &m.ibo);
  // The vertex array records this binding, so binding the array later brings its index buffer
  // back. Both buffers stay bound for the caller to fill.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
  return m;
}

// Needs at least one vertex; both callers turn empty meshes away first.
void GpuMeshes::bound(Mesh& m, const std::vector<Vertex>& vertices) {
  // Bounds come from the vertices: code-built meshes may never have called computeBounds().
  glm::vec3 lo = vertices[0].position, hi = lo;
  for (const Vertex& v : vertices) {
    lo = glm::min(lo, v.position);
    hi = glm::max(hi, v.position);
  }
  m.centre = (lo + hi) * 0.5f;
  // Half the box's diagonal: a 2 x 2 x 1 box gives radius 1.5, enough to enclose every vertex
  // though not always the tightest sphere.
  m.radius = glm::length(hi - lo) * 0.5f;
  m.halfSize = (hi - lo) * 0.5f;
}

const GpuMeshes::Mesh* GpuMeshes::stream(std::size_t slot, const std::vector<Vertex>& corners) {
  if (corners.empty() || corners.size() > 65535) return nullptr;
  // Asking for slot 2 first also makes slots 0 and 1. A deque keeps its elements in place when it
  // grows at the end, so pointers returned for other slots stay valid.
  while (streams_.size() <= slot) {
    Stream s;
    s.mesh = make();
    s.mesh.indexType = GL_UNSIGNED_SHORT;
    glBindVertexArray(0);
    streams_.push_back(s);
  }
  Stream& s = streams_[slot];
  glBindVertexArray(s.mesh.vao);
  // The array-buffer binding is not part of the vertex array, so it must be set again before the
  // refill.
  glBindBuffer(GL_ARRAY_BUFFER, s.mesh.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(corners.size() * sizeof(Vertex)), corners.data(), GL_STREAM_DRAW);
  // With 10 corners this writes 256 indices; a later 200 reuses them, and 300 rewrites the buffer
  // with 300.
  if (s.indices < corners.size()) {
    // The corners are drawn in order: the index buffer only ever grows.
    std::vector<std::uint16_t> order(std::max<std::size_t>(corners.size(), 256));
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<std::uint16_t>(i);  // at most 65535 corners
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(order.size() * 2), order.data(), GL_STATIC_DRAW);
    s.indices = order.size();
  }
  glBindVertexArray(0);
  s.mesh.indexCount = static_cast<int>(corners.size());
  bound(s.mesh, corners);
  return &s.mesh;
}

void GpuMeshes::sweep() {
  // Addresses can be reused, so the record of refusals starts over; a broken mesh still asked for
  // is logged again after a sweep.
  refused_.clear();
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (it->second.source.expired()) {
      destroy(it->second.mesh);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
}

const GpuMeshes::Mesh* GpuMeshes::get(const std::shared_ptr<const MeshData>& data) {
  if (!data || data->indices.empty() || data->vertices.empty()) return nullptr;
  auto it = meshes_.find(data.get());
  if (it != meshes_.end()) {
    // The address may belong to a mesh freed since and a new one made in its place.
    const auto& src = it->second.source;
    // Compares owners, not addresses, which works even when the old mesh has expired. A hit
    // returns the buffers as first uploaded, without looking at the vertices again.
    if (!src.owner_before(data) && !data.owner_before(src)) return &it->second.mesh;
    destroy(it->second.mesh);
    meshes_.erase(it);
  }
  // Runs before make(), so a refused mesh leaves no GL objects behind.
  for (std::uint32_t i : data->indices) {
    // A bad index would make the GPU read past the vertex buffer.
    if (i >= data->vertices.size()) {
      if (!refused_.count(data.get()))
        Log::error("mesh refused: index " + std::to_string(i) + " past its " + std::to_string(data->vertices.size()) +
                   " vertices");
      refused_.insert(data.get());
      return nullptr;
    }
  }
  Mesh m = make();
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data->vertices.size() * sizeof(Vertex)), data->vertices.data(),
               GL_STATIC_DRAW);
  // 16-bit indices halve the index traffic for the small meshes that make up most scenes.
  if (data->vertices.size() <= 65535) {
    std::vector<std::uint16_t> small(data->indices.begin(), data->indices.end());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(small.size() * 2), small.data(), GL_STATIC_DRAW);
    m.indexType = GL_UNSIGNED_SHORT;
  } else {
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data->indices.size() * 4), data->indices.data(),
                 GL_STATIC_DRAW);
    m.indexType = GL_UNSIGNED_INT;
  }
  glBindVertexArray(0);
  m.indexCount = static_cast<int>(data->indices.size());
  bound(m, data->vertices);
  auto& e = meshes_[data.get()];
  e.source = data;
  e.mesh = m;
  // Map entries do not move, so the pointer holds until this entry is swept, replaced or released.
  return &e.mesh;
}

}  // namespace rwd
