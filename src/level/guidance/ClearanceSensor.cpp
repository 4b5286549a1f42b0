/*
 * Turns an aircraft's solid boxes into a fixed set of rays and, on each measurement, into one
 * nearest obstacle distance per side. The bounds from boundsOf go to setBounds, which stores the
 * rays in the aircraft's own space, so they are laid out once and only turned into world space by
 * measure. The distances then feed level and nearest. Without a setBounds call there are no rays,
 * and every side reads kRange.
 */
#include "level/guidance/ClearanceSensor.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <limits>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/SceneObject.h"

namespace game {

namespace {

// Climbs the parent chain, so a hit on a nested part counts as its obstacle; a null object gives
// false.
bool isObstacle(const rwd::SceneObject* o) {
  for (; o; o = o->parent())
    if (o->name() == "obstacle") return true;
  return false;
}

// Recurses through the whole subtree, passing root along so that every box is measured in the same
// space however deep it sits.
void addBoxes(const rwd::SceneObject& root, const rwd::SceneObject& o, ClearanceSensor::Bounds& b, bool& any, float& widest) {
  if (const auto* box = o.getComponent<rwd::BoxCollider>(); box && !box->isTrigger()) {
    const glm::vec3 h = box->size() * 0.5f;
    glm::vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    // The bits of i choose the corner's signs: i = 5 gives +x, -y, +z. All eight are needed
    // because a turned child box can have its extreme at any of them.
    for (int i = 0; i < 8; ++i) {
      const glm::vec3 corner = box->center() + glm::vec3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z);
      const glm::vec3 p = root.inverseTransformPoint(o.transformPoint(corner));
      lo = glm::min(lo, p);
      hi = glm::max(hi, p);
    }
    // The first box replaces the zeroed bounds instead of joining them; otherwise the origin would
    // be counted as part of the aircraft.
    b.min = any ? glm::min(b.min, lo) : lo;
    b.max = any ? glm::max(b.max, hi) : hi;
    any = true;
    // The widest box so far supplies the wing edges. Since widest starts at -1, even a box of no
    // width sets them, and on a tie the earlier box keeps them.
    if (hi.x - lo.x > widest) {
      widest = hi.x - lo.x;
      b.wingFront = lo.z;
      b.wingBack = hi.z;
    }
  }
  for (const rwd::SceneObject* c : o.children()) addBoxes(root, *c, b, any, widest);
}

}  // namespace

bool ClearanceSensor::boundsOf(const rwd::SceneObject& aircraft, Bounds& out) {
  bool any = false;
  float widest = -1.f;
  out = {};
  addBoxes(aircraft, aircraft, out, any, widest);
  return any;
}

void ClearanceSensor::setBounds(const Bounds& b) {
  // Keeps the rays at a height where the body exists: a body spanning 1.5 to 4 m is sensed at 1.5,
  // not at 1. The clamp needs min.y no greater than max.y.
  const float y = std::clamp(kHeight, b.min.y, b.max.y);
  const float wingMid = (b.wingFront + b.wingBack) * 0.5f;
  const glm::vec3 nose(0.f, y, b.min.z), tail(0.f, y, b.max.z);
  const glm::vec3 fwd(0, 0, -1), back(0, 0, 1), left(-1, 0, 0), right(1, 0, 0);
  // Ahead and behind: the nose or the tail and both wingtips' edges; to each side: the wingtip
  // and the tail (whose tailplane sweeps wide in a turn).
  rays_ = {
      {nose, fwd, Front},
      {{b.min.x, y, b.wingFront}, fwd, Front},
      {{b.max.x, y, b.wingFront}, fwd, Front},
      {tail, back, Rear},
      {{b.min.x, y, b.wingBack}, back, Rear},
      {{b.max.x, y, b.wingBack}, back, Rear},
      {{b.min.x, y, wingMid}, left, Left},
      {{b.min.x * 0.4f, y, b.max.z}, left, Left},
      {{b.max.x, y, wingMid}, right, Right},
      {{b.max.x * 0.4f, y, b.max.z}, right, Right},
  };
  // Out at the front corners: from the nose a little to either side, and from each wingtip's
  // leading edge half-way between ahead and out; what comes in at an angle is what is hit next.
  const glm::vec3 noseLeft = glm::normalize(glm::vec3(-0.57f, 0.f, -0.82f));
  const glm::vec3 noseRight = glm::normalize(glm::vec3(0.57f, 0.f, -0.82f));
  const glm::vec3 cornerLeft = glm::normalize(glm::vec3(-1.f, 0.f, -1.f));
  const glm::vec3 cornerRight = glm::normalize(glm::vec3(1.f, 0.f, -1.f));
  rays_.push_back({nose, noseLeft, Front});
  rays_.push_back({nose, noseRight, Front});
  rays_.push_back({{b.min.x, y, b.wingFront}, cornerLeft, Front});
  rays_.push_back({{b.max.x, y, b.wingFront}, cornerRight, Front});
  // Low down, under the body and the wings: a cart or a tug lower than the sensors' height.
  const float low = std::min(kLowHeight, y);
  // These six bring the total to twenty, which must stay within kMaxRays because measure casts no
  // ray beyond that number.
  for (const Ray& r : std::vector<Ray>{{{0.f, low, b.min.z}, fwd, Front},
                                       {{b.min.x, low, b.wingFront}, fwd, Front},
                                       {{b.max.x, low, b.wingFront}, fwd, Front},
                                       {{0.f, low, b.max.z}, back, Rear},
                                       {{b.min.x, low, wingMid}, left, Left},
                                       {{b.max.x, low, wingMid}, right, Right}})
    rays_.push_back(r);
}

ClearanceSensor::Reading ClearanceSensor::measure(rwd::PhysicsWorld& world, const rwd::SceneObject& aircraft,
                                                  const rwd::RigidBody* self) const {
  Reading r;
  // A side whose rays find no obstacle keeps this value, which level() takes as Clear.
  r.fill(kRange);
  const glm::mat4 m = aircraft.worldMatrix();
  std::array<rwd::RayQuery, kMaxRays> queries;
  std::array<rwd::RayHit, kMaxRays> hits;
  std::array<bool, kMaxRays> found{};
  const std::size_t n = std::min(rays_.size(), queries.size());
  // The fourth component is 1 for origins, so they move with the aircraft, and 0 for directions,
  // so they turn with it but are not shifted.
  for (std::size_t i = 0; i < n; ++i)
    queries[i] = {glm::vec3(m * glm::vec4(rays_[i].origin, 1.f)), glm::vec3(m * glm::vec4(rays_[i].direction, 0.f)), kRange};
  world.raycastPastMany(queries.data(), n, self, hits.data(), found.data());
  for (std::size_t i = 0; i < n; ++i) {
    if (!found[i] || !isObstacle(hits[i].object)) continue;
    float& d = r[static_cast<std::size_t>(rays_[i].side)];
    d = std::min(d, hits[i].distance);
  }
  return r;
}

// Both limits are exclusive: exactly 2 m is Amber and exactly 5 m is Clear.
ClearanceSensor::Level ClearanceSensor::level(float distance) {
  if (distance < kRedRange) return Level::Red;
  if (distance < kRange) return Level::Amber;
  return Level::Clear;
}

float ClearanceSensor::nearest(const Reading& r) { return *std::min_element(r.begin(), r.end()); }

}  // namespace game
