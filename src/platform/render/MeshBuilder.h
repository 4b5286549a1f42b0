#pragma once
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/render/MeshData.h"

namespace rwd {

// One cross-section of a loft: where it sits along the loft's axis (local z), how the profile
// is scaled (x, y) and shifted (x, y) there.
struct LoftSection {
  float z = 0.f;
  glm::vec2 scale{1.f};
  glm::vec2 offset{0.f};
};

// Builds meshes from shapes and data, on the CPU only (no GPU involved), for scene files and for
// game code that assembles aircraft and props. Every shape is centred on the origin unless noted,
// has outward normals and texture coordinates, and white vertex colours. Instances merge
// several parts, each with its own transform and colour, into one mesh (one draw call).
//
// JSON descriptions (the "mesh" value of a MeshRenderer; see fromJson):
//   {"shape":"box", "size":[x,y,z]}
//   {"shape":"plane", "size":[x,z], "tiles":[u,v]}                 facing +y
//   {"shape":"cylinder"|"cone", "radius":r, "height":h, "segments":n}   along y
//   {"shape":"sphere", "radius":r, "segments":n, "rings":m}
//   {"shape":"capsule", "radius":r, "height":h, "segments":n}     height includes the caps
//   {"shape":"loft", "profile":n | [[x,y],...], "sections":[{"z":z,"scale":[sx,sy],"offset":[x,y]},...],
//    "caps":true}                                                  swept along z
//   {"shape":"extrude", "outline":[[a,b],...], "depth":d, "axis":"x"|"y"|"z"}
//   {"shape":"merge", "parts":[{MESH..., "position":[..], "rotation":[x,y,z] degrees,
//    "scale":[..], "color":[r,g,b(,a)]}, ...]}
// Every description may also carry "color" (vertex colour of the whole shape).
class MeshBuilder {
 public:
  // An axis-aligned box of the given full size; each face has its own corners and 0..1 uvs.
  static MeshData box(const glm::vec3& size);
  // A flat rectangle facing +y with uvs repeating `tiles` times across it.
  static MeshData plane(const glm::vec2& size, const glm::vec2& tiles = glm::vec2(1.f));
  // A closed cylinder along y, `segments` sides (at least 3).
  static MeshData cylinder(float radius, float height, int segments);
  // A closed cone along y with its base at -height/2 and its tip at +height/2.
  static MeshData cone(float radius, float height, int segments);
  // A UV sphere with `segments` around and `rings` from pole to pole.
  static MeshData sphere(float radius, int segments, int rings);
  // A cylinder with half-sphere ends along y; `height` is the total length (at least 2 radius).
  static MeshData capsule(float radius, float height, int segments);
  // Sweeps a closed profile (counter-clockwise points in x, y) through the sections in order
  // along z, with smooth normals; `caps` closes both ends with flat faces.
  static MeshData loft(const std::vector<LoftSection>& sections, const std::vector<glm::vec2>& profile, bool caps = true);
  // A circle of `segments` points of radius 1, counter-clockwise, for loft profiles.
  static std::vector<glm::vec2> circleProfile(int segments);
  // Extrudes a simple polygon (either winding, concave allowed) by `depth` along `axis`
  // (0 = x, 1 = y, 2 = z), centred; the outline's two coordinates map to the other two axes in
  // order (for y: x and z). Empty when the outline is degenerate.
  static MeshData extrude(const std::vector<glm::vec2>& outline, float depth, int axis = 2);

  // Builds a mesh from a JSON description (see above); false with `error` naming the JSON path
  // and the problem when the description is bad. Never throws.
  static bool fromJson(const nlohmann::json& description, MeshData& out, std::string& error);

  // Adds a part to the merged mesh: its vertices moved by `transform` (normals with it) and
  // multiplied by `color`.
  MeshBuilder& add(const MeshData& part, const glm::mat4& transform = glm::mat4(1.f), const glm::vec4& color = glm::vec4(1.f));
  // The merged mesh of every part added so far, with bounds.
  MeshData build() const;

 private:
  MeshData merged_;
};

}  // namespace rwd
