#include "platform/render/GroundSplit.h"

#include <array>
#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

namespace rwd {

namespace {

// A convex polygon of at most a triangle cut by four lines: 3 + 4 corners.
struct Polygon {
  std::array<Vertex, 8> v;
  int n = 0;
};

float along(const Vertex& v, int axis) { return axis == 0 ? v.position.x : v.position.z; }

// The corner where edge a-b crosses the line, from the same two corners in the same order
// whichever polygon asks, so neighbouring pieces get the very same corner.
Vertex crossing(const Vertex& a, const Vertex& b, int axis, float at) {
  const bool swap = along(b, axis) < along(a, axis);
  const Vertex& p = swap ? b : a;
  const Vertex& q = swap ? a : b;
  const float t = (at - along(p, axis)) / (along(q, axis) - along(p, axis));
  Vertex r;
  r.position = p.position + (q.position - p.position) * t;
  r.normal = p.normal + (q.normal - p.normal) * t;
  r.uv = p.uv + (q.uv - p.uv) * t;
  r.color = p.color + (q.color - p.color) * t;
  if (axis == 0) r.position.x = at;
  else r.position.z = at;
  return r;
}

// Cuts `in` by the line (axis = at) into the part below and the part above it.
void cut(const Polygon& in, int axis, float at, Polygon& below, Polygon& above) {
  below.n = above.n = 0;
  for (int i = 0; i < in.n; ++i) {
    const Vertex& a = in.v[static_cast<std::size_t>(i)];
    const Vertex& b = in.v[static_cast<std::size_t>((i + 1) % in.n)];
    const float da = along(a, axis) - at, db = along(b, axis) - at;
    if (da <= 0.f) below.v[static_cast<std::size_t>(below.n++)] = a;
    if (da >= 0.f) above.v[static_cast<std::size_t>(above.n++)] = a;
    if ((da < 0.f && db > 0.f) || (da > 0.f && db < 0.f)) {
      const Vertex c = crossing(a, b, axis, at);
      below.v[static_cast<std::size_t>(below.n++)] = c;
      above.v[static_cast<std::size_t>(above.n++)] = c;
    }
  }
  if (below.n < 3) below.n = 0;
  if (above.n < 3) above.n = 0;
}

void emit(const Polygon& p, std::vector<Vertex>& out) {
  for (int i = 1; i + 1 < p.n; ++i) {
    out.push_back(p.v[0]);
    out.push_back(p.v[static_cast<std::size_t>(i)]);
    out.push_back(p.v[static_cast<std::size_t>(i + 1)]);
  }
}

}  // namespace

void GroundSplit::split(const MeshData& mesh, const glm::mat4& model, const Rect& rect, std::vector<Vertex>& inside,
                        std::vector<Vertex>& outside) {
  inside.clear();
  outside.clear();
  const glm::mat3 normals = glm::transpose(glm::inverse(glm::mat3(model)));
  const float lines[4] = {rect.lo.x, rect.hi.x, rect.lo.y, rect.hi.y};
  for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
    Polygon tri;
    for (int k = 0; k < 3; ++k) {
      const std::uint32_t i = mesh.indices[t + static_cast<std::size_t>(k)];
      if (i >= mesh.vertices.size()) return;  // a broken mesh: the caller draws it whole
      Vertex v = mesh.vertices[i];
      v.position = glm::vec3(model * glm::vec4(v.position, 1.f));
      v.normal = normals * v.normal;
      tri.v[static_cast<std::size_t>(k)] = v;
    }
    tri.n = 3;
    // Every piece is cut by all four lines, so that pieces share whole edges (no corner of one
    // lies along an edge of another, which leaves cracks of single pixels): at most nine.
    std::array<Polygon, 9> pieces;
    pieces[0] = tri;
    int count = 1;
    for (int l = 0; l < 4; ++l) {
      const int before = count;
      for (int i = 0; i < before; ++i) {
        Polygon below, above;
        cut(pieces[static_cast<std::size_t>(i)], l < 2 ? 0 : 1, lines[l], below, above);
        if (below.n && above.n) {
          pieces[static_cast<std::size_t>(i)] = below;
          pieces[static_cast<std::size_t>(count++)] = above;
        }
      }
    }
    for (int i = 0; i < count; ++i) {
      const Polygon& p = pieces[static_cast<std::size_t>(i)];
      glm::vec3 mid(0.f);
      for (int k = 0; k < p.n; ++k) mid += p.v[static_cast<std::size_t>(k)].position;
      mid /= static_cast<float>(p.n);
      const bool in = mid.x > rect.lo.x && mid.x < rect.hi.x && mid.z > rect.lo.y && mid.z < rect.hi.y;
      emit(p, in ? inside : outside);
    }
  }
}

}  // namespace rwd
