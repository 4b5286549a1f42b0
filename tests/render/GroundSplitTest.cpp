#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "platform/render/GroundSplit.h"
#include "platform/render/MeshBuilder.h"

using namespace rwd;

namespace {

// Area of the triangles seen from above.
float area(const std::vector<Vertex>& corners) {
  float a = 0.f;
  for (std::size_t i = 0; i + 2 < corners.size(); i += 3) {
    const glm::vec3 u = corners[i + 1].position - corners[i].position;
    const glm::vec3 v = corners[i + 2].position - corners[i].position;
    a += std::abs(u.x * v.z - u.z * v.x) * 0.5f;
  }
  return a;
}

glm::vec2 centroid(const std::vector<Vertex>& c, std::size_t i) {
  const glm::vec3 m = (c[i].position + c[i + 1].position + c[i + 2].position) / 3.f;
  return {m.x, m.z};
}

bool within(glm::vec2 p, const GroundSplit::Rect& r, float slack) {
  return p.x >= r.lo.x - slack && p.x <= r.hi.x + slack && p.y >= r.lo.y - slack && p.y <= r.hi.y + slack;
}

}  // namespace

// The ground under the shadows and the rest: all of it, once, in the right part, and with the
// texture where it was.
TEST(GroundSplit, CutsTheGroundIntoTheRectangleAndTheRestWithNothingLostOrDoubled) {
  const MeshData plane = MeshBuilder::plane(glm::vec2(100.f, 60.f));
  const glm::mat4 model = glm::translate(glm::mat4(1.f), glm::vec3(30.f, 0.f, -10.f));
  struct Case {
    const char* what;
    GroundSplit::Rect rect;
    float insideArea;
  };
  const Case cases[] = {
      {"a rectangle within", {{20.f, -20.f}, {40.f, 5.f}}, 20.f * 25.f},
      {"across a corner", {{70.f, 10.f}, {100.f, 40.f}}, 10.f * 10.f},
      {"along the diagonal's middle", {{29.f, -11.f}, {31.f, -9.f}}, 4.f},
      {"all of it", {{-100.f, -100.f}, {200.f, 200.f}}, 6000.f},
      {"none of it", {{500.f, 500.f}, {600.f, 600.f}}, 0.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<Vertex> in, out;
    GroundSplit::split(plane, model, c.rect, in, out);
    EXPECT_NEAR(area(in), c.insideArea, 0.01f);
    EXPECT_NEAR(area(in) + area(out), 6000.f, 0.05f);
    for (std::size_t i = 0; i < in.size(); i += 3) EXPECT_TRUE(within(centroid(in, i), c.rect, 0.f));
    for (std::size_t i = 0; i < out.size(); i += 3) EXPECT_FALSE(within(centroid(out, i), c.rect, -1e-3f));
    for (const auto* part : {&in, &out}) {
      for (std::size_t i = 0; i < part->size(); i += 3) {
        // Turned the way the plane was: back faces are culled.
        const glm::vec3 n = glm::cross((*part)[i + 1].position - (*part)[i].position, (*part)[i + 2].position - (*part)[i].position);
        EXPECT_GE(n.y, 0.f);
      }
      for (const Vertex& v : *part) {
        // The plane's texture runs over it once: u from its west edge, v from its north edge.
        EXPECT_NEAR(v.uv.x, (v.position.x - (30.f - 50.f)) / 100.f, 1e-4f);
        EXPECT_NEAR(v.normal.y, 1.f, 1e-5f);
        EXPECT_NEAR(v.position.y, 0.f, 1e-5f);
      }
    }
  }
}

// Pieces that meet along an edge must share its corners: a corner of one piece inside the edge
// of another leaves a crack a pixel wide through which the layer below shows.
TEST(GroundSplit, PiecesMeetCornerToCornerSoNoCrackOpens) {
  const MeshData plane = MeshBuilder::plane(glm::vec2(80.f, 80.f));
  const glm::mat4 model = glm::rotate(glm::mat4(1.f), glm::radians(30.f), glm::vec3(0.f, 1.f, 0.f));
  std::vector<Vertex> in, out;
  GroundSplit::split(plane, model, {{-12.f, -7.f}, {15.f, 21.f}}, in, out);
  std::vector<Vertex> all = in;
  all.insert(all.end(), out.begin(), out.end());
  ASSERT_GT(in.size(), 0u);
  ASSERT_GT(out.size(), 0u);
  int tJunctions = 0;
  for (std::size_t t = 0; t < all.size(); t += 3) {
    for (int e = 0; e < 3; ++e) {
      const glm::vec3 a = all[t + static_cast<std::size_t>(e)].position;
      const glm::vec3 b = all[t + static_cast<std::size_t>((e + 1) % 3)].position;
      const float len = glm::length(b - a);
      for (const Vertex& v : all) {
        const glm::vec3 p = v.position;
        if (glm::length(p - a) < 1e-3f || glm::length(p - b) < 1e-3f) continue;
        const float along = glm::dot(p - a, b - a) / (len * len);
        const float off = glm::length(a + (b - a) * along - p);
        if (along > 1e-4f && along < 1.f - 1e-4f && off < 1e-4f) ++tJunctions;
      }
    }
  }
  EXPECT_EQ(tJunctions, 0);
}
