/*
 * Builds triangle meshes for simple shapes, either from direct calls or from a JSON description. A
 * description enters through fromJson: the reader finds the shape in a table, that shape's reader
 * validates the numbers and calls the matching builder, and an optional colour is multiplied in at
 * the end; a merge sends each part back through the same path. The builders share helpers for
 * vertices, surfaces of revolution and polygon triangulation, and wind triangles counter-clockwise
 * seen from outside. Errors travel back as false plus a message that begins with the JSON path,
 * and the caller's mesh is replaced only on success.
 */
#include "platform/render/MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/scene/FieldCodec.h"

namespace rwd {
namespace {

constexpr float kPi = 3.14159265358979f;
// Limits that keep a typo in a scene file from asking for gigabytes of vertices.
constexpr int kMaxSegments = 256;
// One cap serves outline points, loft sections and merge parts alike.
constexpr std::size_t kMaxPoints = 512;
// 1,048,576 vertices, held against each finished mesh and against the running total of a merge.
constexpr std::size_t kMaxVertices = 1u << 20;
// The outermost mesh is level 0, so level 8 is still read and level 9 refused, which also bounds
// the recursion.
constexpr int kMaxNesting = 8;

void addTriangle(MeshData& m, std::uint32_t a, std::uint32_t b, std::uint32_t c) { m.indices.insert(m.indices.end(), {a, b, c}); }

// Adds a triangle, flipping it when its winding disagrees with the intended outward normal,
// so shapes built through axis mappings stay counter-clockwise from outside.
void addFacing(MeshData& m, std::uint32_t a, std::uint32_t b, std::uint32_t c, const glm::vec3& outward) {
  // The cross product of two edges points to the side from which a, b, c run counter-clockwise. A
  // negative dot product means that side is the inner one, and swapping two corners turns it
  // round. A triangle without area gives 0 and keeps its order.
  const glm::vec3& pa = m.vertices[a].position;
  glm::vec3 n = glm::cross(m.vertices[b].position - pa, m.vertices[c].position - pa);
  if (glm::dot(n, outward) < 0.f) std::swap(b, c);
  addTriangle(m, a, b, c);
}

// Returns the new vertex's index for use in triangles. The colour starts white so that a later
// multiplication yields exactly the colour multiplied in.
std::uint32_t addVertex(MeshData& m, const glm::vec3& p, const glm::vec3& n, const glm::vec2& uv) {
  m.vertices.push_back(Vertex{p, n, uv, glm::vec4(1.f)});
  return static_cast<std::uint32_t>(m.vertices.size() - 1);
}

// A point of a surface of revolution: radius and height, the normal in the (radius, y) plane
// and the v coordinate.
struct LathePoint {
  // The normal need not have unit length, as lathe normalises it, but nr and ny must not both be
  // 0.
  float r, y, nr, ny, v;
};

// Revolves the points (bottom to top) about the y axis; the seam is duplicated so u runs 0..1.
void lathe(MeshData& m, const std::vector<LathePoint>& pts, int segments) {
  // The mesh may already hold vertices, so every index below is offset by their number.
  const auto base = static_cast<std::uint32_t>(m.vertices.size());
  const int cols = segments + 1;
  for (const LathePoint& p : pts) {
    for (int j = 0; j <= segments; ++j) {
      // Angle 0 lies on +z and the columns advance towards +x; together with points given bottom
      // to top this makes the triangles below face outward.
      float a = 2.f * kPi * static_cast<float>(j) / static_cast<float>(segments);
      float s = std::sin(a), c = std::cos(a);
      addVertex(m, {p.r * s, p.y, p.r * c}, glm::normalize(glm::vec3(p.nr * s, p.ny, p.nr * c)),
                {static_cast<float>(j) / static_cast<float>(segments), p.v});
    }
  }
  for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
    for (int j = 0; j < segments; ++j) {
      // Corners of one quad: a and b on the lower ring, d and c above them. With 4 segments a ring
      // has 5 columns, so i = 1, j = 2 gives a = 7, b = 8, c = 13, d = 12. Next to a ring of
      // radius 0, one triangle of each pair collapses to practically nothing.
      auto a = base + static_cast<std::uint32_t>(i * cols + j);
      auto b = a + 1;
      auto c = a + 1 + static_cast<std::uint32_t>(cols);
      auto d = a + static_cast<std::uint32_t>(cols);
      addTriangle(m, a, b, c);
      addTriangle(m, a, c, d);
    }
  }
}

// A flat fan round a centre vertex. It has its own rim vertices instead of sharing those of the
// side, because the normals differ there and sharing would smooth the hard edge away.
void disc(MeshData& m, float radius, float y, bool up, int segments) {
  glm::vec3 n(0.f, up ? 1.f : -1.f, 0.f);
  auto centre = addVertex(m, {0.f, y, 0.f}, n, {0.5f, 0.5f});
  for (int j = 0; j <= segments; ++j) {
    float a = 2.f * kPi * static_cast<float>(j) / static_cast<float>(segments);
    float s = std::sin(a), c = std::cos(a);
    addVertex(m, {radius * s, y, radius * c}, n, {0.5f + 0.5f * s, 0.5f - 0.5f * c});
  }
  // Rim points advance from +z towards +x, which is counter-clockwise seen from above, so the
  // downward disc needs the opposite order.
  for (int j = 0; j < segments; ++j) {
    auto a = centre + 1 + static_cast<std::uint32_t>(j);
    if (up)
      addTriangle(m, centre, a, a + 1);
    else
      addTriangle(m, centre, a + 1, a);
  }
}

// Shoelace formula: positive for a counter-clockwise outline, negative for a clockwise one. The
// square (0,0), (1,0), (1,1), (0,1) sums to 2 and gives an area of 1.
float signedArea(const std::vector<glm::vec2>& p) {
  float a = 0.f;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const glm::vec2& u = p[i];
    const glm::vec2& w = p[(i + 1) % p.size()];
    a += u.x * w.y - w.x * u.y;
  }
  return 0.5f * a;
}

// Twice the signed area of the triangle o, a, b: positive when b lies to the left of the line from
// o to a.
float cross2(const glm::vec2& o, const glm::vec2& a, const glm::vec2& b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Expects a counter-clockwise triangle. Points on its border count as inside, so an ear that
// merely touches another point of the outline is not cut in the first pass.
bool insideTriangle(const glm::vec2& p, const glm::vec2& a, const glm::vec2& b, const glm::vec2& c) {
  return cross2(a, b, p) >= 0.f && cross2(b, c, p) >= 0.f && cross2(c, a, p) >= 0.f;
}

// Ear clipping of a counter-clockwise simple polygon; returns triangles as point indices. A
// self-intersecting outline cannot stall it: when no ear is left the rest becomes a fan.
std::vector<std::uint32_t> triangulate(const std::vector<glm::vec2>& p) {
  std::vector<std::uint32_t> out;
  std::vector<std::uint32_t> idx(p.size());
  for (std::size_t i = 0; i < p.size(); ++i) idx[i] = static_cast<std::uint32_t>(i);
  // idx holds the outline still to be cut, and each turn of the loop removes one corner. For the
  // square 0, 1, 2, 3 the first corner tried is 0 between 3 and 1: triangle 3, 0, 1 is emitted,
  // and 1, 2, 3 is left for the fan at the end.
  while (idx.size() > 3) {
    bool clipped = false;
    // The first pass takes only corners that clearly turn left and hold no other remaining point.
    // The second runs when there are none and drops that emptiness test, so awkward outlines still
    // make progress.
    for (int pass = 0; pass < 2 && !clipped; ++pass) {
      for (std::size_t i = 0; i < idx.size(); ++i) {
        std::uint32_t a = idx[(i + idx.size() - 1) % idx.size()], b = idx[i], c = idx[(i + 1) % idx.size()];
        float turn = cross2(p[a], p[b], p[c]);
        // The second pass also drops collinear points, which are never ears.
        if (pass == 0 ? turn <= 1e-9f : turn < -1e-9f) continue;
        bool empty = true;
        if (pass == 0) {
          for (std::uint32_t k : idx) {
            if (k == a || k == b || k == c) continue;
            if (insideTriangle(p[k], p[a], p[b], p[c])) {
              empty = false;
              break;
            }
          }
        }
        if (!empty) continue;
        // A collinear corner is removed without a triangle, since that triangle would have no
        // area.
        if (turn > 1e-9f) out.insert(out.end(), {a, b, c});
        idx.erase(idx.begin() + static_cast<std::ptrdiff_t>(i));
        clipped = true;
        // Erasing shifts the positions after i, so the search starts again from the first corner.
        break;
      }
    }
    if (!clipped) break;
  }
  // Normally three points are left and this adds the last triangle; with more, it is the fan over
  // an outline that could not be cut further.
  for (std::size_t i = 1; i + 1 < idx.size(); ++i) out.insert(out.end(), {idx[0], idx[i], idx[i + 1]});
  return out;
}

// Places an outline point in the plane across the chosen axis: (x, y) becomes (y, z) for axis 0,
// (x, z) for axis 1 and (x, y) otherwise. The mapping for axis 1 mirrors the outline as seen from
// +y, which is why extrude adds its triangles through addFacing.
glm::vec3 mapAxis(const glm::vec2& p, float along, int axis) {
  switch (axis) {
    case 0:
      return {along, p.x, p.y};
    case 1:
      return {p.x, along, p.y};
    default:
      return {p.x, p.y, along};
  }
}

// JSON reading ---------------------------------------------------------------------------------

std::string num(float v) {
  char buf[32];
  // %g keeps limits short in messages: 1e5 prints as 100000 and 1e-4 as 0.0001, without trailing
  // zeros.
  std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
  return buf;
}

struct ShapeArgs;

// Checks and converts the values of a description. A method that returns false has already set
// error through fail, so callers just pass the false on and the first failure ends the reading.
struct Reader {
  std::string& error;
  // Always returns false, so a check can report and leave in one statement.
  bool fail(const std::string& path, const std::string& what) {
    error = (path.empty() ? std::string("/") : path) + ": " + what;
    return false;
  }
  // An absent optional key leaves out as it was, so callers preset it with the default. Both
  // limits are inclusive.
  bool number(const nlohmann::json& o, const char* key, float& out, float lo, float hi, const std::string& path, bool required) {
    auto it = o.find(key);
    if (it == o.end()) return required ? fail(path + "/" + key, "missing") : true;
    if (!it->is_number() || !std::isfinite(it->get<double>())) return fail(path + "/" + key, "expected a number");
    float v = it->get<float>();
    if (v < lo || v > hi) return fail(path + "/" + key, "expected a number from " + num(lo) + " to " + num(hi));
    out = v;
    return true;
  }
  bool integer(const nlohmann::json& o, const char* key, int& out, int lo, int hi, const std::string& path) {
    auto it = o.find(key);
    if (it == o.end()) return true;
    // A number written as 12.0 is a floating-point value in JSON and is refused here.
    if (!it->is_number_integer()) return fail(path + "/" + key, "expected a whole number");
    // Read signed, a number above the signed 64-bit range would wrap to a small one.
    const bool huge = it->is_number_unsigned() && it->get<std::uint64_t>() > static_cast<std::uint64_t>(hi);
    auto v = it->get<long long>();
    if (huge || v < lo || v > hi)
      return fail(path + "/" + key, "expected a whole number from " + std::to_string(lo) + " to " + std::to_string(hi));
    out = static_cast<int>(v);
    return true;
  }
  // Writes N consecutive floats starting at out; callers pass the address of a glm vector's first
  // component. Components read before a bad one have already been written when this returns false.
  template <int N>
  bool vec(const nlohmann::json& v, float* out, const std::string& path) {
    if (!v.is_array() || v.size() != N) return fail(path, "expected an array of " + std::to_string(N) + " numbers");
    for (int i = 0; i < N; ++i) {
      if (!v[i].is_number() || !std::isfinite(v[i].get<double>()))
        return fail(path, "expected an array of " + std::to_string(N) + " numbers");
      out[i] = v[i].get<float>();
    }
    return true;
  }
  bool color(const nlohmann::json& v, glm::vec4& out, const std::string& path) {
    if (v.is_array() && v.size() == 3) {
      out.a = 1.f;
      return vec<3>(v, &out.x, path);
    }
    if (v.is_array() && v.size() == 4) return vec<4>(v, &out.x, path);
    return fail(path, "expected a colour [r, g, b] or [r, g, b, a]");
  }
  bool points(const nlohmann::json& v, std::vector<glm::vec2>& out, const std::string& path) {
    if (!v.is_array() || v.size() < 3 || v.size() > kMaxPoints)
      return fail(path, "expected 3 to " + std::to_string(kMaxPoints) + " points [x, y]");
    out.resize(v.size());
    for (std::size_t i = 0; i < v.size(); ++i) {
      if (!vec<2>(v[i], &out[i].x, path + "/" + std::to_string(i))) return false;
    }
    // The absolute value accepts either winding, as the builders turn clockwise outlines round
    // themselves. Without an area, an outline has no inside and so no outward side.
    if (std::fabs(signedArea(out)) < 1e-8f) return fail(path, "the outline encloses no area");
    return true;
  }

  // Reads a mesh description at `path` (any shape, its colour, parts of a merge) into `out`.
  bool mesh(const nlohmann::json& d, MeshData& out, const std::string& path, int nesting);

  // One reader per shape; `mesh` picks it by name from kShapes.
  enum class RoundShape { Cylinder, Cone, Sphere, Capsule };
  bool box(const ShapeArgs& a, MeshData& out);
  bool plane(const ShapeArgs& a, MeshData& out);
  bool round(const ShapeArgs& a, RoundShape shape, MeshData& out);
  bool loft(const ShapeArgs& a, MeshData& out);
  bool extrude(const ShapeArgs& a, MeshData& out);
  bool merge(const ShapeArgs& a, MeshData& out);
  bool loftSection(const nlohmann::json& s, LoftSection& out, const std::string& sp);
};

// What every shape reader gets: the description, where it is in the file, the "segments" count
// (read and checked for every shape) and how deeply it is nested in merges.
struct ShapeArgs {
  // The description and its path are held by reference, so these arguments are good only during
  // the call that made them.
  const nlohmann::json& d;
  const std::string& path;
  int segments;
  int nesting;
};

// Sides and sizes above this are taken for typos.
constexpr float kBig = 1e5f;

bool Reader::box(const ShapeArgs& a, MeshData& out) {
  // Stays a unit cube when "size" is absent.
  glm::vec3 size(1.f);
  if (auto it = a.d.find("size"); it != a.d.end() && !vec<3>(*it, &size.x, a.path + "/size")) return false;
  if (size.x <= 0.f || size.y <= 0.f || size.z <= 0.f || size.x > kBig || size.y > kBig || size.z > kBig)
    return fail(a.path + "/size", "every side must be greater than 0");
  out = MeshBuilder::box(size);
  return true;
}

bool Reader::plane(const ShapeArgs& a, MeshData& out) {
  // Defaults to one texture repeat over a 1 x 1 plane. Only the size is range-checked; tiles may
  // be any finite numbers.
  glm::vec2 size(1.f), tiles(1.f);
  if (auto it = a.d.find("size"); it != a.d.end() && !vec<2>(*it, &size.x, a.path + "/size")) return false;
  if (auto it = a.d.find("tiles"); it != a.d.end() && !vec<2>(*it, &tiles.x, a.path + "/tiles")) return false;
  if (size.x <= 0.f || size.y <= 0.f || size.x > kBig || size.y > kBig)
    return fail(a.path + "/size", "every side must be greater than 0");
  out = MeshBuilder::plane(size, tiles);
  return true;
}

bool Reader::round(const ShapeArgs& a, RoundShape shape, MeshData& out) {
  // A capsule's height includes its round ends, so with radius 0.5 the default of 2 leaves a
  // straight part of length 1. A sphere never reads "height".
  float radius = 0.5f, height = shape == RoundShape::Capsule ? 2.f : 1.f;
  int rings = 12;
  if (!number(a.d, "radius", radius, 1e-4f, kBig, a.path, false)) return false;
  if (shape != RoundShape::Sphere && !number(a.d, "height", height, 1e-4f, kBig, a.path, false)) return false;
  if (!integer(a.d, "rings", rings, 2, kMaxSegments, a.path)) return false;
  switch (shape) {
    case RoundShape::Cylinder:
      out = MeshBuilder::cylinder(radius, height, a.segments);
      break;
    case RoundShape::Cone:
      out = MeshBuilder::cone(radius, height, a.segments);
      break;
    case RoundShape::Sphere:
      out = MeshBuilder::sphere(radius, a.segments, rings);
      break;
    case RoundShape::Capsule:
      out = MeshBuilder::capsule(radius, height, a.segments);
      break;
  }
  return true;
}

bool Reader::loftSection(const nlohmann::json& s, LoftSection& out, const std::string& sp) {
  if (!s.is_object()) return fail(sp, "expected a section {\"z\", \"scale\", \"offset\"}");
  if (!number(s, "z", out.z, -kBig, kBig, sp, true)) return false;
  if (auto it = s.find("scale"); it != s.end()) {
    // A single number scales both axes alike. 0 is allowed and shrinks the section to a point, as
    // for a nose tip.
    if (it->is_number()) {
      float k = it->get<float>();
      out.scale = glm::vec2(k);
    } else if (!vec<2>(*it, &out.scale.x, sp + "/scale")) {
      return false;
    }
    // The single-number form above was not tested for being finite. It sets both components to the
    // same value, so testing x covers it; the array form was tested by vec.
    if (out.scale.x < 0.f || out.scale.y < 0.f || !std::isfinite(out.scale.x))
      return fail(sp + "/scale", "expected scales of 0 or more");
  }
  if (auto it = s.find("offset"); it != s.end() && !vec<2>(*it, &out.offset.x, sp + "/offset")) return false;
  return true;
}

bool Reader::loft(const ShapeArgs& a, MeshData& out) {
  const nlohmann::json& d = a.d;
  std::vector<glm::vec2> profile;
  auto pit = d.find("profile");
  // "profile" has three forms: absent gives a circle with "segments" points, a whole number gives
  // a circle with that many points, so 6 makes a hexagon, and anything else must be a list of
  // points.
  if (pit == d.end() || pit->is_number_integer()) {
    int n = a.segments;
    if (pit != d.end()) {
      if (!integer(d, "profile", n, 3, kMaxSegments, a.path)) return false;
    }
    profile = MeshBuilder::circleProfile(n);
  } else if (!points(*pit, profile, a.path + "/profile")) {
    return false;
  }
  auto sit = d.find("sections");
  if (sit == d.end() || !sit->is_array() || sit->size() < 2 || sit->size() > kMaxPoints)
    return fail(a.path + "/sections", "expected 2 to " + std::to_string(kMaxPoints) + " sections");
  std::vector<LoftSection> sections(sit->size());
  for (std::size_t i = 0; i < sit->size(); ++i) {
    const std::string sp = a.path + "/sections/" + std::to_string(i);
    if (!loftSection((*sit)[i], sections[i], sp)) return false;
    // Only a step backwards is refused; two neighbours at the same z are allowed and make a flat
    // ledge.
    if (i > 0 && sections[i].z < sections[i - 1].z) return fail(sp + "/z", "sections must be in increasing z");
  }
  // Neighbours may share a z, so the order check alone would let all sections lie in one plane,
  // and the builder divides by the distance between first and last.
  if (sections.back().z <= sections.front().z)
    return fail(a.path + "/sections", "the last section must lie beyond the first in z");
  bool caps = true;
  if (auto it = d.find("caps"); it != d.end()) {
    if (!it->is_boolean()) return fail(a.path + "/caps", "expected true or false");
    caps = it->get<bool>();
  }
  out = MeshBuilder::loft(sections, profile, caps);
  return true;
}

bool Reader::extrude(const ShapeArgs& a, MeshData& out) {
  std::vector<glm::vec2> outline;
  auto oit = a.d.find("outline");
  if (oit == a.d.end()) return fail(a.path + "/outline", "missing");
  if (!points(*oit, outline, a.path + "/outline")) return false;
  float depth = 0.1f;
  if (!number(a.d, "depth", depth, 1e-5f, kBig, a.path, false)) return false;
  // Without "axis" the outline lies in the xy plane and the depth runs along z.
  int axis = 2;
  if (auto it = a.d.find("axis"); it != a.d.end()) {
    std::string name = it->is_string() ? it->get<std::string>() : "";
    if (name == "x")
      axis = 0;
    else if (name == "y")
      axis = 1;
    else if (name == "z")
      axis = 2;
    else
      return fail(a.path + "/axis", "expected \"x\", \"y\" or \"z\"");
  }
  out = MeshBuilder::extrude(outline, depth, axis);
  return true;
}

bool Reader::merge(const ShapeArgs& a, MeshData& out) {
  auto pit = a.d.find("parts");
  if (pit == a.d.end() || !pit->is_array() || pit->empty() || pit->size() > kMaxPoints)
    return fail(a.path + "/parts", "expected 1 to " + std::to_string(kMaxPoints) + " parts");
  MeshBuilder merged;
  std::size_t total = 0;
  for (std::size_t i = 0; i < pit->size(); ++i) {
    const auto& p = (*pit)[i];
    const std::string pp = a.path + "/parts/" + std::to_string(i);
    MeshData part;
    // One object holds both the part's shape and its placement. mesh runs first and refuses
    // anything but an object, so the lookups below can count on one.
    if (!mesh(p, part, pp, a.nesting + 1)) return false;
    glm::vec3 pos(0.f), rot(0.f), scale(1.f);
    if (auto it = p.find("position"); it != p.end() && !vec<3>(*it, &pos.x, pp + "/position")) return false;
    if (auto it = p.find("rotation"); it != p.end() && !vec<3>(*it, &rot.x, pp + "/rotation")) return false;
    if (auto it = p.find("scale"); it != p.end() && !vec<3>(*it, &scale.x, pp + "/scale")) return false;
    // A zero scale also makes the matrix singular, and add needs its inverse to transform the
    // normals.
    if (scale.x == 0.f || scale.y == 0.f || scale.z == 0.f) return fail(pp + "/scale", "a scale of 0 flattens the part");
    // Applied to a vertex from right to left: scale, rotate, then move. With scale 2, no rotation
    // and position (5, 0, 0), the point (1, 0, 0) ends at (7, 0, 0).
    glm::mat4 t =
        glm::translate(glm::mat4(1.f), pos) * glm::mat4_cast(eulerDegreesToQuat(rot)) * glm::scale(glm::mat4(1.f), scale);
    // Counted before the part is added, so the merged mesh never grows beyond the limit.
    total += part.vertices.size();
    if (total > kMaxVertices) return fail(pp, "the merged mesh has too many vertices");
    merged.add(part, t);
  }
  out = merged.build();
  return true;
}

// The shapes a scene file can name, in the order the error for an unknown one lists them.
using ShapeReader = bool (*)(Reader&, const ShapeArgs&, MeshData&);
struct ShapeEntry {
  const char* name;
  ShapeReader read;
};
// Lambdas without captures convert to plain function pointers, which lets the table be a
// compile-time constant. An entry here is all that mesh needs to accept a name and to list it in
// its error.
constexpr ShapeEntry kShapes[] = {
    {"box", [](Reader& r, const ShapeArgs& a, MeshData& out) { return r.box(a, out); }},
    {"plane", [](Reader& r, const ShapeArgs& a, MeshData& out) { return r.plane(a, out); }},
    {"cylinder", [](Reader& r, const ShapeArgs& a, MeshData& out) { return r.round(a, Reader::RoundShape::Cylinder, out); }},
    {"cone", [](Reader& r, const ShapeArgs& a, MeshData& out) { return r.round(a, Reader::RoundShape::Cone, out); }},
    {"sphere", [](Reader& r, const ShapeArgs& a, MeshData& out) { return r.round(a, Reader::RoundShape::Sphere, out); }},
    {"capsule", [](Reader& r, const ShapeArgs& a, MeshData& out) { return r.round(a, Reader::RoundShape::Capsule, out); }},
    {"loft", [](Reader& r, const ShapeArgs& a, MeshData& out) { return r.loft(a, out); }},
    {"extrude", [](Reader& r, const ShapeArgs& a, MeshData& out) { return r.extrude(a, out); }},
    {"merge", [](Reader& r, const ShapeArgs& a, MeshData& out) { return r.merge(a, out); }},
};

std::string shapeNames() {
  std::string names;
  const std::size_t n = std::size(kShapes);
  // Puts " or " before the last name and a comma before the others, ending in "extrude or merge".
  for (std::size_t i = 0; i < n; ++i) names += std::string(i == 0 ? "" : i + 1 == n ? " or " : ", ") + kShapes[i].name;
  return names;
}

bool Reader::mesh(const nlohmann::json& d, MeshData& out, const std::string& path, int nesting) {
  if (nesting > kMaxNesting) return fail(path, "parts nested too deeply");
  if (!d.is_object()) return fail(path, "expected a mesh description object");
  auto shapeIt = d.find("shape");
  if (shapeIt == d.end() || !shapeIt->is_string()) return fail(path + "/shape", "expected a shape name");
  const std::string shape = shapeIt->get<std::string>();
  int segments = 16;
  // Read before the shape is looked up, so a bad count is reported even for a box or plane, which
  // do not use it.
  if (!integer(d, "segments", segments, 3, kMaxSegments, path)) return false;
  const auto entry = std::find_if(std::begin(kShapes), std::end(kShapes), [&](const ShapeEntry& e) { return shape == e.name; });
  if (entry == std::end(kShapes)) return fail(path + "/shape", "unknown shape \"" + shape + "\" (expected " + shapeNames() + ")");
  if (!entry->read(*this, ShapeArgs{d, path, segments, nesting}, out)) return false;
  if (out.vertices.size() > kMaxVertices) return fail(path, "the mesh has too many vertices");
  if (auto it = d.find("color"); it != d.end()) {
    glm::vec4 c;
    if (!color(*it, c, path + "/color")) return false;
    // Multiplies instead of replacing, so the colours of merged parts survive under the colour of
    // the whole: a red part (1, 0, 0) in a merge coloured (0.5, 0.5, 0.5) ends as (0.5, 0, 0).
    for (Vertex& v : out.vertices) v.color *= c;
  }
  return true;
}

}  // namespace

MeshData MeshBuilder::box(const glm::vec3& size) {
  MeshData m;
  const glm::vec3 h = size * 0.5f;
  // A face's normal and its right and up directions as seen from outside. The cross product of r
  // and u must equal n, or the two triangles below would face inward.
  struct Face {
    glm::vec3 n, r, u;
  };
  static const Face faces[6] = {
      {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}}, {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}},
      {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}, {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
  };
  for (const Face& f : faces) {
    auto b = static_cast<std::uint32_t>(m.vertices.size());
    // Each face gets four vertices of its own, since a corner needs a different normal on each of
    // its three faces. For size (2, 4, 6) the first corner of the +x face is (1, -1, 1) * (1, 2,
    // 3) = (1, -2, 3).
    addVertex(m, (f.n - f.r - f.u) * h, f.n, {0.f, 1.f});
    addVertex(m, (f.n + f.r - f.u) * h, f.n, {1.f, 1.f});
    addVertex(m, (f.n + f.r + f.u) * h, f.n, {1.f, 0.f});
    addVertex(m, (f.n - f.r + f.u) * h, f.n, {0.f, 0.f});
    addTriangle(m, b, b + 1, b + 2);
    addTriangle(m, b, b + 2, b + 3);
  }
  m.computeBounds();
  return m;
}

// Lies in the xz plane facing +y, with size.y as the extent along z. It has triangles for the
// upper side only. The texture coordinates run up to tiles, so with a repeating texture that is
// the number of repeats.
MeshData MeshBuilder::plane(const glm::vec2& size, const glm::vec2& tiles) {
  MeshData m;
  const glm::vec2 h = size * 0.5f;
  const glm::vec3 n(0.f, 1.f, 0.f);
  addVertex(m, {-h.x, 0.f, h.y}, n, {0.f, tiles.y});
  addVertex(m, {h.x, 0.f, h.y}, n, {tiles.x, tiles.y});
  addVertex(m, {h.x, 0.f, -h.y}, n, {tiles.x, 0.f});
  addVertex(m, {-h.x, 0.f, -h.y}, n, {0.f, 0.f});
  addTriangle(m, 0, 1, 2);
  addTriangle(m, 0, 2, 3);
  m.computeBounds();
  return m;
}

MeshData MeshBuilder::cylinder(float radius, float height, int segments) {
  // The JSON reader has already checked the range; the clamp serves direct callers, here and in
  // the other round shapes.
  segments = std::clamp(segments, 3, kMaxSegments);
  MeshData m;
  const float h = height * 0.5f;
  // Two rings with horizontal normals make the side. With 16 segments they have 17 vertices each
  // and each disc has 18, 70 in all.
  lathe(m, {{radius, -h, 1.f, 0.f, 1.f}, {radius, h, 1.f, 0.f, 0.f}}, segments);
  disc(m, radius, h, true, segments);
  disc(m, radius, -h, false, segments);
  m.computeBounds();
  return m;
}

MeshData MeshBuilder::cone(float radius, float height, int segments) {
  segments = std::clamp(segments, 3, kMaxSegments);
  MeshData m;
  const float h = height * 0.5f;
  const float len = std::sqrt(height * height + radius * radius);
  // The normal stands at right angles to the slope: radius 3 and height 4 give a slant of 5 and
  // the normal (0.8, 0.6), whose dot product with the slope (-3, 4) is 0.
  const float nr = height / len, ny = radius / len;
  // The tip is a ring of radius 0 and not a single vertex, so each column keeps its own normal
  // there.
  lathe(m, {{radius, -h, nr, ny, 1.f}, {0.f, h, nr, ny, 0.f}}, segments);
  disc(m, radius, -h, false, segments);
  m.computeBounds();
  return m;
}

MeshData MeshBuilder::sphere(float radius, int segments, int rings) {
  segments = std::clamp(segments, 3, kMaxSegments);
  rings = std::clamp(rings, 2, kMaxSegments);
  std::vector<LathePoint> pts;
  for (int i = 0; i <= rings; ++i) {
    // Runs from the bottom pole at -90 degrees to the top pole at +90. Cosine and sine give both
    // the point on the unit circle and its normal; 2 rings would place points at -90, 0 and 90
    // degrees.
    float phi = -0.5f * kPi + kPi * static_cast<float>(i) / static_cast<float>(rings);
    float c = std::cos(phi), s = std::sin(phi);
    pts.push_back({radius * c, radius * s, c, s, 1.f - static_cast<float>(i) / static_cast<float>(rings)});
  }
  MeshData m;
  lathe(m, pts, segments);
  m.computeBounds();
  return m;
}

MeshData MeshBuilder::capsule(float radius, float height, int segments) {
  segments = std::clamp(segments, 3, kMaxSegments);
  // Half the length of the straight part. When height is less than twice the radius this becomes 0
  // and the result is a sphere of the full radius, taller than the height asked for.
  const float half = std::max(0.f, height * 0.5f - radius);
  const int rings = std::max(2, segments / 4);
  std::vector<LathePoint> pts;
  const float total = 2.f * half + 2.f * radius;
  // Each half contributes its own equator ring, at -half and at +half, and lathe joins the two
  // into the straight side. The lower half must come first to keep the points in order from bottom
  // to top.
  for (int hemi = 0; hemi < 2; ++hemi) {
    for (int i = 0; i <= rings; ++i) {
      float phi = (hemi == 0 ? -0.5f * kPi : 0.f) + 0.5f * kPi * static_cast<float>(i) / static_cast<float>(rings);
      float c = std::cos(phi), s = std::sin(phi);
      float y = radius * s + (hemi == 0 ? -half : half);
      // Maps height to v, from 1 at the bottom to 0 at the top: with a total of 2, y = -1 gives 1
      // and y = 1 gives 0.
      pts.push_back({radius * c, y, c, s, 0.5f - y / total});
    }
  }
  MeshData m;
  lathe(m, pts, segments);
  m.computeBounds();
  return m;
}

// A circle of radius 1, counter-clockwise from +x, without repeating the first point at the end: 4
// segments give (1,0), (0,1), (-1,0), (0,-1). Loft sections scale it to size.
std::vector<glm::vec2> MeshBuilder::circleProfile(int segments) {
  segments = std::clamp(segments, 3, kMaxSegments);
  std::vector<glm::vec2> p(static_cast<std::size_t>(segments));
  for (int i = 0; i < segments; ++i) {
    float a = 2.f * kPi * static_cast<float>(i) / static_cast<float>(segments);
    p[static_cast<std::size_t>(i)] = {std::cos(a), std::sin(a)};
  }
  return p;
}

MeshData MeshBuilder::loft(const std::vector<LoftSection>& sections, const std::vector<glm::vec2>& profileIn, bool caps) {
  MeshData m;
  if (sections.size() < 2 || profileIn.size() < 3) return m;
  std::vector<glm::vec2> profile = profileIn;
  // The normals and triangles below take a counter-clockwise profile for granted; a clockwise one
  // would give a surface facing inward.
  if (signedArea(profile) < 0.f) std::reverse(profile.begin(), profile.end());
  // Sections given far end first would turn the surface inside out.
  std::vector<LoftSection> secs = sections;
  if (secs.back().z < secs.front().z) std::reverse(secs.begin(), secs.end());

  const std::size_t n = profile.size(), rows = secs.size();
  // Point k of section i in space, wrapping k so that n means the first point again. Scale (2, 1)
  // and offset (0, 3) take the profile point (1, 0) to (2, 3).
  auto at = [&](std::size_t i, std::size_t k) {
    const LoftSection& s = secs[i];
    glm::vec2 p = s.offset + s.scale * profile[k % n];
    return glm::vec3(p, s.z);
  };
  // Perimeter lengths give u, so texture texels keep their aspect around uneven profiles.
  std::vector<float> u(n + 1, 0.f);
  // Measured once on the unscaled profile and used for every section, so columns keep the same u
  // along the body. A square gets 0, 0.25, 0.5, 0.75 and 1.
  for (std::size_t k = 1; k <= n; ++k) u[k] = u[k - 1] + glm::length(profile[k % n] - profile[k - 1]);
  for (float& x : u) x /= std::max(u[n], 1e-6f);

  // Divides the v coordinate below, so a direct caller must give first and last sections with
  // different z.
  const float zSpan = secs.back().z - secs.front().z;
  for (std::size_t i = 0; i < rows; ++i) {
    for (std::size_t k = 0; k <= n; ++k) {
      // Central differences give normals that are smooth around and along the body.
      glm::vec3 around = at(i, k + 1) - at(i, k + n - 1);
      // At either end the missing neighbour is replaced by the section itself, giving a one-sided
      // difference. The test on i also keeps the unsigned index from wrapping below 0.
      glm::vec3 along = at(std::min(i + 1, rows - 1), k) - at(i > 0 ? i - 1 : 0, k);
      glm::vec3 nrm = glm::cross(around, along);
      if (glm::length(nrm) < 1e-8f) {
        // A ring shrunk to a point (a nose tip): face along the axis, away from the body.
        nrm = glm::vec3(0.f, 0.f, i == 0 ? -1.f : (i + 1 == rows ? 1.f : 0.f));
        // A pinched ring between the ends has no end to face, so the profile point's own direction
        // serves as outward.
        if (i != 0 && i + 1 != rows) nrm = glm::vec3(profile[k % n], 0.f);
      }
      addVertex(m, at(i, k), glm::normalize(nrm), {u[k], 1.f - (secs[i].z - secs.front().z) / zSpan});
    }
  }
  // The first point is repeated at the end of each row, giving n + 1 columns, so the last quad
  // reaches u = 1 instead of running back to 0.
  const auto cols = static_cast<std::uint32_t>(n + 1);
  for (std::uint32_t i = 0; i + 1 < rows; ++i) {
    for (std::uint32_t k = 0; k < n; ++k) {
      std::uint32_t a = i * cols + k, b = a + 1, c = a + 1 + cols, d = a + cols;
      addTriangle(m, a, b, c);
      addTriangle(m, a, c, d);
    }
  }
  if (caps) {
    // One triangulation serves both ends, because they are the same profile, only scaled and
    // shifted.
    const std::vector<std::uint32_t> tris = triangulate(profile);
    glm::vec2 lo = profile[0], hi = profile[0];
    for (const auto& p : profile) {
      lo = glm::min(lo, p);
      hi = glm::max(hi, p);
    }
    // The caps are textured by stretching the profile's bounding box over the whole image; the
    // floor avoids a division by zero.
    const glm::vec2 ext = glm::max(hi - lo, glm::vec2(1e-6f));
    for (int end = 0; end < 2; ++end) {
      const std::size_t row = end == 0 ? 0 : rows - 1;
      const LoftSection& s = secs[row];
      // An end shrunk to a point or a line has no opening to close.
      if (s.scale.x < 1e-6f || s.scale.y < 1e-6f) continue;
      const glm::vec3 nrm(0.f, 0.f, end == 0 ? -1.f : 1.f);
      // The caps get vertices of their own, as the rim needs flat normals here and sideways ones
      // on the body.
      auto b = static_cast<std::uint32_t>(m.vertices.size());
      for (std::size_t k = 0; k < n; ++k) {
        glm::vec2 t = (profile[k] - lo) / ext;
        addVertex(m, at(row, k), nrm, {t.x, 1.f - t.y});
      }
      for (std::size_t t = 0; t + 2 < tris.size(); t += 3) {
        // The triangles are counter-clockwise seen from +z, which suits the far end; the near end
        // faces -z and needs them reversed.
        if (end == 1)
          addTriangle(m, b + tris[t], b + tris[t + 1], b + tris[t + 2]);
        else
          addTriangle(m, b + tris[t], b + tris[t + 2], b + tris[t + 1]);
      }
    }
  }
  m.computeBounds();
  return m;
}

MeshData MeshBuilder::extrude(const std::vector<glm::vec2>& outlineIn, float depth, int axis) {
  MeshData m;
  // Too few points or no area gives an empty mesh instead of an error, since direct callers have
  // no message to read.
  if (outlineIn.size() < 3 || std::fabs(signedArea(outlineIn)) < 1e-8f) return m;
  axis = std::clamp(axis, 0, 2);
  std::vector<glm::vec2> outline = outlineIn;
  if (signedArea(outline) < 0.f) std::reverse(outline.begin(), outline.end());
  const std::size_t n = outline.size();
  const float h = depth * 0.5f;
  glm::vec3 axisDir(0.f);
  axisDir[axis] = 1.f;

  glm::vec2 lo = outline[0], hi = outline[0];
  for (const auto& p : outline) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  const glm::vec2 ext = glm::max(hi - lo, glm::vec2(1e-6f));
  const std::vector<std::uint32_t> tris = triangulate(outline);
  // The two faces lie half the depth to either side of the origin. Both use the same triangles,
  // and addFacing turns those that would look inward.
  for (int side = 0; side < 2; ++side) {
    const float along = side == 0 ? h : -h;
    const glm::vec3 nrm = side == 0 ? axisDir : -axisDir;
    auto b = static_cast<std::uint32_t>(m.vertices.size());
    for (const glm::vec2& p : outline) {
      glm::vec2 t = (p - lo) / ext;
      addVertex(m, mapAxis(p, along, axis), nrm, {t.x, 1.f - t.y});
    }
    for (std::size_t t = 0; t + 2 < tris.size(); t += 3) addFacing(m, b + tris[t], b + tris[t + 1], b + tris[t + 2], nrm);
  }
  float perimeter = 0.f;
  for (std::size_t k = 0; k < n; ++k) perimeter += glm::length(outline[(k + 1) % n] - outline[k]);
  float run = 0.f;
  // Each edge becomes a wall of four vertices of its own, so corners stay sharp instead of being
  // shaded smooth.
  for (std::size_t k = 0; k < n; ++k) {
    const glm::vec2 a = outline[k], c = outline[(k + 1) % n];
    const glm::vec2 e = c - a;
    const float len = glm::length(e);
    // A repeated point makes an edge without direction, whose normal could not be normalised.
    if (len < 1e-9f) continue;
    // The outward side of an edge of a counter-clockwise outline is its right-hand side.
    const glm::vec3 nrm = glm::normalize(mapAxis(glm::vec2(e.y, -e.x), 0.f, axis));
    // u follows the distance walked round the outline: for a 2 x 1 rectangle the perimeter is 6,
    // so a first edge of length 2 covers 0 to 1/3.
    const float u0 = run / perimeter, u1 = (run + len) / perimeter;
    run += len;
    auto b = static_cast<std::uint32_t>(m.vertices.size());
    addVertex(m, mapAxis(a, h, axis), nrm, {u0, 0.f});
    addVertex(m, mapAxis(a, -h, axis), nrm, {u0, 1.f});
    addVertex(m, mapAxis(c, -h, axis), nrm, {u1, 1.f});
    addVertex(m, mapAxis(c, h, axis), nrm, {u1, 0.f});
    addFacing(m, b, b + 1, b + 2, nrm);
    addFacing(m, b, b + 2, b + 3, nrm);
  }
  m.computeBounds();
  return m;
}

bool MeshBuilder::fromJson(const nlohmann::json& description, MeshData& out, std::string& error) {
  Reader r{error};
  // Built aside, so that out keeps its old contents when any part of the description is refused.
  MeshData m;
  if (!r.mesh(description, m, "", 0)) return false;
  out = std::move(m);
  return true;
}

MeshBuilder& MeshBuilder::add(const MeshData& part, const glm::mat4& transform, const glm::vec4& color) {
  // Under uneven scaling, normals need the inverse transpose to stay at right angles to their
  // surface, so the transform must be invertible. Scale (2, 1, 1) turns the direction (1, 1, 0)
  // into (0.5, 1, 0).
  const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(transform));
  // A mirroring transform turns the winding around; swap it back so faces stay outward.
  const bool mirrored = glm::determinant(glm::mat3(transform)) < 0.f;
  // The part's indices count from its own first vertex, so they are shifted by what was merged
  // before.
  const auto base = static_cast<std::uint32_t>(merged_.vertices.size());
  merged_.vertices.reserve(merged_.vertices.size() + part.vertices.size());
  for (const Vertex& v : part.vertices) {
    Vertex w = v;
    w.position = glm::vec3(transform * glm::vec4(v.position, 1.f));
    glm::vec3 n = normalMatrix * v.normal;
    float len = glm::length(n);
    // Uneven scaling changes the length, so it is brought back to 1; a zero normal is kept as it
    // was.
    w.normal = len > 0.f ? n / len : v.normal;
    w.color = v.color * color;
    merged_.vertices.push_back(w);
  }
  for (std::size_t i = 0; i + 2 < part.indices.size(); i += 3) {
    std::uint32_t a = part.indices[i], b = part.indices[i + 1], c = part.indices[i + 2];
    if (mirrored) std::swap(b, c);
    merged_.indices.insert(merged_.indices.end(), {base + a, base + b, base + c});
  }
  return *this;
}

// Returns a copy and keeps the collected parts, so more can be added and built again. Bounds are
// worked out here, once, and not at each add.
MeshData MeshBuilder::build() const {
  MeshData m = merged_;
  m.computeBounds();
  return m;
}

}  // namespace rwd
