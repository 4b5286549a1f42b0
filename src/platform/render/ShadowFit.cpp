/*
 * Fits an orthographic sun-shadow box to a camera view, then answers which objects and which
 * ground it concerns. fit() picks a world-space sphere, turns its centre into light space, snaps
 * it to the texel grid and derives the matrices from the snapped centre. reaches(), receives() and
 * groundRect() test against that stored centre, radius and rotation, so they agree with the
 * matrices only on an object that fit() returned.
 */
#include "platform/render/ShadowFit.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/matrix.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/trigonometric.hpp>

namespace rwd {

ShadowFit ShadowFit::fit(const View& v, const glm::vec3& sunTravel, int mapSize) {
  ShadowFit f;
  const float n = std::max(v.nearClip, 0.01f);
  // Keeping far at least 0.1 beyond near gives the view slice some depth even when the shadow
  // distance is 0.
  const float far = std::max(std::min(v.shadowDistance, v.farClip), n + 0.1f);
  const float tanY = std::tan(glm::radians(std::clamp(v.fieldOfView, 1.f, 179.f)) * 0.5f);
  const float tanX = tanY * v.aspect;
  const glm::mat4 invView = glm::inverse(v.view);
  // The sphere around the whole shadowed part of the view: the widest the map ever covers.
  glm::vec3 corners[8];
  glm::vec3 viewCentre(0.f);
  // Bit 0 of the index picks left or right, bit 1 bottom or top, and indices from 4 up the far
  // end: corner 5 is far, right, bottom. View space looks down -z, hence the negated depth.
  for (int i = 0; i < 8; ++i) {
    const float z = i < 4 ? n : far;
    const float sx = (i & 1) ? 1.f : -1.f, sy = (i & 2) ? 1.f : -1.f;
    corners[i] = glm::vec3(invView * glm::vec4(sx * tanX * z, sy * tanY * z, -z, 1.f));
    viewCentre += corners[i] / 8.f;
  }
  float viewRadius = 0.f;
  for (const glm::vec3& c : corners) viewRadius = std::max(viewRadius, glm::length(c - viewCentre));
  // Where the centre line meets the ground; looking level or up, halfway to the shadow distance.
  const float reach = v.forward.y < -1e-3f ? (v.position.y - kGround) / -v.forward.y : far * 0.5f;
  // A camera below the ground looking down gets a negative reach, which becomes 0 here.
  const float focusDistance = std::clamp(reach, 0.f, far * 0.5f);
  glm::vec3 centre = v.position + v.forward * focusDistance;
  // Rounding up keeps the camera inside the sphere: at height 10 with forward.y -0.4 the focus is
  // 25 away and the radius becomes 28.
  float radius = std::ceil(std::max(focusDistance, kMinRadius) / kRadiusStep) * kRadiusStep;
  // When the stepped sphere would be no smaller than the one around the whole view slice, the
  // latter is used, rounded up to a whole metre.
  if (radius >= viewRadius) {
    centre = viewCentre;
    radius = std::ceil(viewRadius);
  }
  f.focus_ = centre;
  f.radius_ = radius;

  // lookAt needs an up vector that is not parallel to the view direction, so a nearly vertical sun
  // switches to the z axis.
  const glm::vec3 up = std::abs(sunTravel.y) > 0.99f ? glm::vec3(0.f, 0.f, 1.f) : glm::vec3(0.f, 1.f, 0.f);
  // With the eye at the origin this is a pure rotation, so the texel grid does not shift as the
  // camera moves.
  f.lightRot = glm::lookAt(glm::vec3(0.f), sunTravel, up);
  f.centre_ = glm::vec3(f.lightRot * glm::vec4(centre, 1.f));
  // A radius of 24 on a 1536-texel map gives 0.03125 per texel, and a centre x of 5.05 then snaps
  // to 5.03125.
  f.texel_ = 2.f * radius / static_cast<float>(std::max(mapSize, 1));
  f.centre_.x = std::floor(f.centre_.x / f.texel_) * f.texel_;
  f.centre_.y = std::floor(f.centre_.y / f.texel_) * f.texel_;
  const glm::vec3& c = f.centre_;
  // Light space looks down -z, so larger z is nearer the sun; the near plane is pulled that way by
  // kCasterReach to take in casters outside the sphere.
  const glm::mat4 lightProj =
      glm::ortho(c.x - radius, c.x + radius, c.y - radius, c.y + radius, -c.z - radius - kCasterReach, -c.z + radius);
  f.lightViewProj = lightProj * f.lightRot;
  // Maps clip coordinates from -1..1 to 0..1; the scale applies first, then the shift.
  const glm::mat4 bias = glm::translate(glm::mat4(1.f), glm::vec3(0.5f)) * glm::scale(glm::mat4(1.f), glm::vec3(0.5f));
  f.shadowMatrix = bias * f.lightViewProj;
  f.camera_ = v.position;
  f.sunTravel_ = sunTravel;
  f.fadeStart = far * 0.8f;
  f.fadeEnd = far;
  return f;
}

bool ShadowFit::reaches(const glm::vec3& centre, float r) const {
  const glm::vec3 lc = glm::vec3(lightRot * glm::vec4(centre, 1.f));
  return std::abs(lc.x - centre_.x) <= radius_ + r && std::abs(lc.y - centre_.y) <= radius_ + r &&
         lc.z <= centre_.z + radius_ + kCasterReach + r && lc.z >= centre_.z - radius_ - r;
}

// Intersects the square of half-width fadeEnd around the camera with the bounds of the map's
// square projected along the sun's rays.
bool ShadowFit::groundRect(float low, float high, glm::vec2& lo, glm::vec2& hi) const {
  // Below about 6 degrees the square's shadow on the ground stretches past any airport.
  if (sunTravel_.y > -0.1f) return false;
  const glm::mat4 toWorld = glm::inverse(lightRot);
  lo = glm::vec2(camera_.x, camera_.z) - fadeEnd;
  hi = glm::vec2(camera_.x, camera_.z) + fadeEnd;
  glm::vec2 sLo(1e30f), sHi(-1e30f);
  for (int i = 0; i < 4; ++i) {
    const glm::vec3 corner(centre_.x + ((i & 1) ? radius_ : -radius_), centre_.y + ((i & 2) ? radius_ : -radius_),
                           centre_.z);
    const glm::vec3 w = glm::vec3(toWorld * glm::vec4(corner, 1.f));
    // Slanted rays land in different places at each height, so both count. A corner at height 10
    // with sunTravel_.y -0.5 travels 20 along the ray to reach height 0.
    for (float y : {low, high}) {
      // Along the ray through the corner down (or up) to height y.
      const glm::vec3 p = w + sunTravel_ * ((y - w.y) / sunTravel_.y);
      sLo = glm::min(sLo, glm::vec2(p.x, p.z));
      sHi = glm::max(sHi, glm::vec2(p.x, p.z));
    }
  }
  lo = glm::max(lo, sLo);
  hi = glm::min(hi, sHi);
  // False here means the two rectangles do not overlap.
  return lo.x < hi.x && lo.y < hi.y;
}

// Unlike reaches(), this has no limit along the rays; distance from the camera bounds it instead.
bool ShadowFit::receives(const glm::vec3& centre, float r) const {
  const glm::vec3 lc = glm::vec3(lightRot * glm::vec4(centre, 1.f));
  return std::abs(lc.x - centre_.x) <= radius_ + r && std::abs(lc.y - centre_.y) <= radius_ + r &&
         glm::length(centre - camera_) <= fadeEnd + r;
}

}  // namespace rwd
