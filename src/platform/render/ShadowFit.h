#pragma once
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace rwd {

// The part of the world the sun's shadow map covers in one frame, and the matrices that draw
// into it and read it. Shadows are sharp where the player looks: the map covers a sphere
// around the point where the view's centre line meets the ground (the followed aircraft, in
// the level cameras), as wide as the camera is far from that point, so the camera and what
// lies between it and the aircraft are in it; never wider than the shadowed part of the view.
// The radius moves in whole steps and the centre in whole texels, so shadow edges do not crawl
// while the camera moves. No GL here: the renderer draws with what it works out.
class ShadowFit {
 public:
  // The camera a frame is drawn through and how far from it shadows are drawn.
  struct View {
    glm::mat4 view{1.f};                // world to view
    glm::vec3 position{0.f};            // the camera's world position
    glm::vec3 forward{0.f, 0.f, -1.f};  // its unit view direction
    float fieldOfView = 60.f;           // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000.f;
    float aspect = 1.f;           // width / height
    float shadowDistance = 80.f;  // metres from the camera
  };

  // Height of the ground the map centres on.
  static constexpr float kGround = 0.f;
  // The map covers at least this many metres around its centre, in steps of kRadiusStep.
  static constexpr float kMinRadius = 20.f;
  static constexpr float kRadiusStep = 4.f;
  // How far behind the covered sphere (towards the sun) casters still throw shadows into it.
  static constexpr float kCasterReach = 200.f;

  // The box for a view, a sun shining along `sunTravel` (unit) and a square map of `mapSize`
  // texels.
  static ShadowFit fit(const View& view, const glm::vec3& sunTravel, int mapSize);

  // True when an object of bounding sphere (`centre`, `radius`) can cast into the map.
  bool reaches(const glm::vec3& centre, float radius) const;
  // True when the map's shadows can fall on an object of bounding sphere (`centre`, `radius`)
  // seen from the view's camera: it overlaps the covered square across the sun's rays and lies nearer
  // than the shadows' fade-out. Others are drawn without reading the map at all.
  bool receives(const glm::vec3& centre, float radius) const;
  // The rectangle of the ground (world x in .x, z in .y, heights `low` to `high`) outside which
  // no shadow of the map falls: the covered square seen along the sun's rays, within the
  // shadows' fade-out distance of the camera. False when the sun is too low for a bounded one.
  bool groundRect(float low, float high, glm::vec2& lo, glm::vec2& hi) const;
  // The sun's direction of travel (unit).
  glm::vec3 sunTravel() const { return sunTravel_; }
  // The world point the map is centred on (before snapping to texels).
  glm::vec3 focus() const { return focus_; }
  // Metres of world per texel of the map.
  float texel() const { return texel_; }
  float radius() const { return radius_; }

  glm::mat4 lightRot{1.f};       // world to light space (x, y across the sun's rays, z along them)
  glm::mat4 lightViewProj{1.f};  // world to the map's clip space, for drawing the casters
  glm::mat4 shadowMatrix{1.f};   // world to map texture coordinates and depth, for reading it
  float fadeStart = 0.f;         // camera distances over which shadows fade out
  float fadeEnd = 0.f;

 private:
  glm::vec3 centre_{0.f};  // in light space, snapped to whole texels
  glm::vec3 focus_{0.f};
  glm::vec3 camera_{0.f};
  glm::vec3 sunTravel_{0.f, -1.f, 0.f};
  float radius_ = 0.f;
  float texel_ = 0.f;
};

}  // namespace rwd
