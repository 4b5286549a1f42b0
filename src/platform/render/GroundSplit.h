#pragma once
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <vector>

#include "platform/render/MeshData.h"

namespace rwd {

// Cuts a piece of flat ground into the part inside a rectangle of the ground (world x and z)
// and the part outside it, so that only the inside is drawn with the shadow map: the sun's
// shadows cover a few dozen metres around the aircraft while the ground reaches the horizon,
// and reading the map for every pixel of the ground was a third of a frame on a software
// rasterizer. Every triangle is cut by the rectangle's four edges as whole lines, each crossing
// worked out from the edge's two corners in one order, so the pieces meet without cracks. The
// pieces come out in world space, three corners per triangle, with positions, normals, texture
// coordinates and colours carried over exactly (they vary linearly over a flat triangle).
class GroundSplit {
 public:
  // The rectangle: lo.x <= x <= hi.x and lo.y <= z <= hi.y.
  struct Rect {
    glm::vec2 lo{0.f};
    glm::vec2 hi{0.f};
  };

  // Appends the triangles of `mesh` placed by `model` to `inside` and `outside` (cleared first).
  static void split(const MeshData& mesh, const glm::mat4& model, const Rect& rect, std::vector<Vertex>& inside,
                    std::vector<Vertex>& outside);
};

}  // namespace rwd
