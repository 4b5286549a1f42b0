/*
 * Checks generated meshes by their geometry instead of comparing vertex lists, so the way a shape
 * is divided into triangles may change freely. expectWellFormed looks at indices, winding and
 * normals, and signedVolume then turns winding and closedness into one number to hold against a
 * known volume. The later tests feed JSON descriptions to MeshBuilder::fromJson, good and bad, and
 * to MeshCache, which must share equal descriptions and store no failed ones.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshCache.h"

using namespace rwd;

namespace {

constexpr float kPi = 3.14159265f;

// Signed volume by the divergence theorem: positive only when every face winds outward, and
// equal to the true volume only when the surface is closed.
float signedVolume(const MeshData& m) {
  // Summed in double because a fine sphere adds thousands of small terms of both signs when the
  // origin lies outside some faces.
  double v = 0.0;
  for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    const glm::vec3& a = m.vertices[m.indices[i]].position;
    const glm::vec3& b = m.vertices[m.indices[i + 1]].position;
    const glm::vec3& c = m.vertices[m.indices[i + 2]].position;
    // The volume of the tetrahedron between the origin and the face: corners (1,0,0), (0,1,0),
    // (0,0,1) give 1/6. Faces turned towards the origin subtract, so the total holds wherever the
    // mesh lies.
    v += glm::dot(a, glm::cross(b, c)) / 6.0;
  }
  return static_cast<float>(v);
}

// Every index in range, every normal of unit length, and every face's winding agreeing with
// the normals of its corners (the shading side is the drawn side).
void expectWellFormed(const MeshData& m, const std::string& what) {
  // Without this an empty mesh would pass, as both loops below would have nothing to check. A
  // failed ASSERT leaves only this helper; the calling test goes on.
  ASSERT_FALSE(m.indices.empty()) << what;
  ASSERT_EQ(m.indices.size() % 3, 0u) << what;
  int disagree = 0;
  for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    // Must come before the vertex lookups below, which use these indices unchecked.
    for (int k = 0; k < 3; ++k) ASSERT_LT(m.indices[i + k], m.vertices.size()) << what;
    const Vertex& a = m.vertices[m.indices[i]];
    const Vertex& b = m.vertices[m.indices[i + 1]];
    const Vertex& c = m.vertices[m.indices[i + 2]];
    glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
    // A triangle collapsed to a line or point has no facing to compare, so it is passed over
    // instead of counted as a disagreement.
    if (glm::length(face) < 1e-9f) continue;
    if (glm::dot(face, a.normal + b.normal + c.normal) <= 0.f) ++disagree;
  }
  EXPECT_EQ(disagree, 0) << what;
  for (const Vertex& v : m.vertices) {
    ASSERT_FALSE(std::isnan(v.normal.x) || std::isnan(v.normal.y) || std::isnan(v.normal.z)) << what;
    ASSERT_NEAR(glm::length(v.normal), 1.f, 1e-3f) << what;
  }
}

struct Shape {
  const char* name;
  MeshData mesh;
  float volume;
};

}  // namespace

TEST(MeshBuilder, ClosedShapesWindOutwardAndEncloseTheirVolume) {
  const std::vector<glm::vec2> square = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  // An L of area 3 (a 1x2 column plus a 1x1 foot), listed clockwise with an inward corner at
  // (1,1). Extruded by 2 and by 1 it must enclose 6 and 3, with the winding corrected to face
  // outward.
  const std::vector<glm::vec2> lShapeClockwise = {{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}};
  const std::vector<LoftSection> tube = {{-1.f, {1, 1}, {0, 0}}, {0.f, {1, 1}, {0, 0}}, {1.f, {1, 1}, {0, 0}}};
  const float ngon = 0.5f * 128.f * std::sin(2.f * kPi / 128.f);  // area of the 128-gon of radius 1
  // Expected volumes come from formulas. The cone is a third of base times height, ngon * 3 / 3.
  // The capsule's height of 3 includes both caps of radius 0.5, which leaves a cylinder of length
  // 2 plus one whole sphere.
  std::vector<Shape> shapes = {
      {"box", MeshBuilder::box({2, 3, 4}), 24.f},
      {"cylinder", MeshBuilder::cylinder(1.f, 2.f, 128), ngon * 2.f},
      {"cone", MeshBuilder::cone(1.f, 3.f, 128), ngon * 1.f},
      {"sphere", MeshBuilder::sphere(1.f, 128, 64), 4.f / 3.f * kPi},
      {"capsule", MeshBuilder::capsule(0.5f, 3.f, 128), kPi * 0.25f * 2.f + 4.f / 3.f * kPi * 0.125f},
      {"loft tube", MeshBuilder::loft(tube, MeshBuilder::circleProfile(128)), ngon * 2.f},
      {"extrude square along z", MeshBuilder::extrude(square, 0.5f, 2), 2.f},
      {"extrude concave clockwise along y", MeshBuilder::extrude(lShapeClockwise, 2.f, 1), 6.f},
      {"extrude concave clockwise along x", MeshBuilder::extrude(lShapeClockwise, 1.f, 0), 3.f},
  };
  for (const Shape& s : shapes) {
    SCOPED_TRACE(s.name);
    expectWellFormed(s.mesh, s.name);
    // The 2% margin covers flat facets standing in for the true sphere and capsule. It cannot hide
    // reversed winding: an inside-out box would give -24 against 24.
    EXPECT_NEAR(signedVolume(s.mesh), s.volume, s.volume * 0.02f);
  }
}

TEST(MeshBuilder, FuselageLoftWithPointedNoseHasSmoothFiniteNormals) {
  // A nose that closes to a point, a step in width, an offset tail: what an aircraft body needs.
  std::vector<LoftSection> body = {
      {-3.f, {0.f, 0.f}, {0, 0}}, {-2.f, {0.8f, 0.9f}, {0, 0}}, {2.f, {1.f, 1.f}, {0, 0.1f}}, {3.f, {0.2f, 0.3f}, {0, 0.5f}}};
  MeshData m = MeshBuilder::loft(body, MeshBuilder::circleProfile(24));
  expectWellFormed(m, "fuselage");
  EXPECT_GT(signedVolume(m), 0.f);
  // Smooth: on the middle of the body, a normal points away from the axis.
  for (const Vertex& v : m.vertices) {
    if (std::abs(v.position.z) < 0.5f && glm::length(glm::vec2(v.position)) > 0.5f) {
      EXPECT_GT(glm::dot(glm::normalize(glm::vec2(v.normal)), glm::normalize(glm::vec2(v.position) - glm::vec2(0, 0.1f))), 0.9f);
    }
  }
  // The nose section has zero scale, yet its point must still count towards the bounds.
  EXPECT_FLOAT_EQ(m.boundsMin.z, -3.f);
  EXPECT_FLOAT_EQ(m.boundsMax.z, 3.f);
}

TEST(MeshBuilder, MergeMovesPartsTintsThemAndKeepsMirroredPartsOutward) {
  // Spans x from 0 to 4, is 1 wide and 0.2 thick along y, so one wing encloses 0.8.
  MeshData wing = MeshBuilder::extrude({{0, 0}, {4, 0}, {4, 1}, {0, 1}}, 0.2f, 1);
  MeshBuilder b;
  b.add(wing, glm::translate(glm::mat4(1.f), {1, 0, 0}), {1, 0, 0, 1});
  // The left wing is the right one mirrored in x: a negative determinant.
  b.add(wing, glm::scale(glm::translate(glm::mat4(1.f), {-1, 0, 0}), {-1, 1, 1}), {0, 0, 1, 1});
  MeshData plane = b.build();
  expectWellFormed(plane, "merged wings");
  // If the mirrored wing kept its winding it would count as -0.8 and cancel the other, giving 0
  // instead of 1.6.
  EXPECT_NEAR(signedVolume(plane), 2.f * 4.f * 1.f * 0.2f, 1e-3f);
  // The mirrored wing maps x to -1 - x, so its tip at x = 4 lands on -5.
  EXPECT_FLOAT_EQ(plane.boundsMin.x, -5.f);
  EXPECT_FLOAT_EQ(plane.boundsMax.x, 5.f);
  // Relies on parts being stored in the order they were added: the first vertex belongs to the
  // right wing, the last to the left.
  EXPECT_EQ(plane.vertices.front().color, glm::vec4(1, 0, 0, 1));
  EXPECT_EQ(plane.vertices.back().color, glm::vec4(0, 0, 1, 1));
}

TEST(MeshBuilder, JsonDescriptionsBuildTheSameShapes) {
  std::string err;
  MeshData m;
  ASSERT_TRUE(MeshBuilder::fromJson(nlohmann::json::parse(R"({"shape":"merge","parts":[
      {"shape":"box","size":[2,2,2],"position":[0,1,0]},
      {"shape":"loft","profile":[[1,0],[0,1],[-1,0],[0,-1]],"sections":[{"z":0},{"z":2,"scale":[0.5,0.5]}]},
      {"shape":"extrude","outline":[[0,0],[1,0],[0,1]],"depth":1,"axis":"y","color":[1,0,0]}]})"),
                                    m, err))
      << err;
  expectWellFormed(m, "json merge");
  // The box alone encloses 8, so the loft and the prism must add to it. Volumes are summed per
  // face, so space where parts overlap counts once for each part.
  EXPECT_GT(signedVolume(m), 8.f);
  // The description gives three colour numbers; alpha is filled in as 1.
  EXPECT_EQ(m.vertices.back().color, glm::vec4(1, 0, 0, 1));
}

TEST(MeshBuilder, BadDescriptionsNameThePathAndTheProblem) {
  struct Case {
    const char* json;
    const char* expect;
  };
  // Each expect is a fragment of the message, mostly the path to the offending value, with list
  // positions counted from zero. The segment count 18446744073709551615 is 2^64 - 1, which would
  // become -1 if narrowed to a signed int before the range check.
  const Case cases[] = {
      {R"({"size":[1,1,1]})", "/shape"},
      {R"({"shape":"teapot"})", "unknown shape \"teapot\""},
      {R"({"shape":"box","size":[1,-1,1]})", "/size"},
      {R"({"shape":"box","size":[1,1]})", "/size"},
      {R"({"shape":"sphere","segments":100000})", "/segments"},
      {R"({"shape":"sphere","segments":18446744073709551615})", "/segments"},
      {R"({"shape":"cylinder","radius":"wide"})", "/radius"},
      {R"({"shape":"extrude","outline":[[0,0],[1,1]]})", "/outline"},
      {R"({"shape":"extrude","outline":[[0,0],[1,1],[2,2]]})", "no area"},
      {R"({"shape":"extrude","outline":[[0,0],[1,0],[0,1]],"axis":"w"})", "/axis"},
      {R"({"shape":"loft","sections":[{"z":1},{"z":0}]})", "/sections/1/z"},
      {R"({"shape":"loft","sections":[{"z":0}]})", "/sections"},
      {R"({"shape":"merge","parts":[{"shape":"box"},{"shape":"cone","radius":-2}]})", "/parts/1/radius"},
      {R"({"shape":"merge","parts":[{"shape":"box","scale":[0,1,1]}]})", "/parts/0/scale"},
      {R"({"shape":"box","color":"red"})", "/color"},
      {R"([1,2,3])", "expected a mesh description"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    std::string err;
    MeshData m;
    EXPECT_FALSE(MeshBuilder::fromJson(nlohmann::json::parse(c.json), m, err));
    EXPECT_NE(err.find(c.expect), std::string::npos) << err;
  }
  // Deep nesting is refused rather than recursed without end.
  nlohmann::json deep = {{"shape", "box"}};
  // Each pass wraps the previous value in another merge, leaving the box 20 levels down.
  for (int i = 0; i < 20; ++i) deep = {{"shape", "merge"}, {"parts", {deep}}};
  std::string err;
  MeshData m;
  EXPECT_FALSE(MeshBuilder::fromJson(deep, m, err));
  EXPECT_NE(err.find("nested"), std::string::npos) << err;
}

TEST(MeshCache, EqualDescriptionsShareOneMesh) {
  MeshCache cache;
  std::string err;
  auto a = cache.get(nlohmann::json::parse(R"({"shape":"box","size":[1,2,3]})"), err);
  // nlohmann::json keeps object keys sorted, so the order they were written in is gone after
  // parsing and both texts give equal values.
  auto b = cache.get(nlohmann::json::parse(R"({"size":[1,2,3],"shape":"box"})"), err);
  auto c = cache.get(nlohmann::json::parse(R"({"shape":"box","size":[1,2,4]})"), err);
  ASSERT_TRUE(a && b && c);
  EXPECT_EQ(a.get(), b.get());
  EXPECT_NE(a.get(), c.get());
  EXPECT_EQ(cache.size(), 2u);
  // A zero side is refused, and the unchanged size below shows that a failure leaves no entry
  // behind.
  EXPECT_EQ(cache.get(nlohmann::json::parse(R"({"shape":"box","size":[0,2,3]})"), err), nullptr);
  EXPECT_EQ(cache.size(), 2u);
  // A code-built description with broken UTF-8 is an error, not an exception.
  nlohmann::json odd = {{"shape", std::string("bo\xff")}};
  // The byte 0xff never occurs in UTF-8, and nlohmann's dump() throws on it by default; get() must
  // still return null with a message.
  EXPECT_EQ(cache.get(odd, err), nullptr);
  EXPECT_NE(err.find("unknown shape"), std::string::npos) << err;
  // Nested far too deep to write out as a key: refused before that, without a crash.
  nlohmann::json deep = {{"shape", "box"}};
  // Moves the nest into its new wrapper; copying it would duplicate the whole structure on every
  // one of the 100000 passes.
  for (int i = 0; i < 100000; ++i) deep = nlohmann::json{{"shape", "merge"}, {"parts", nlohmann::json::array({std::move(deep)})}};
  EXPECT_EQ(cache.get(deep, err), nullptr);
  EXPECT_NE(err.find("nested more than 64 levels deep"), std::string::npos) << err;
  EXPECT_EQ(cache.size(), 2u);
}
