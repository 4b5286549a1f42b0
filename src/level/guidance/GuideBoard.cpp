#include "level/guidance/GuideBoard.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace game {

namespace {

glm::vec2 ground(const glm::vec3& p) { return {p.x, p.z}; }

}  // namespace

glm::vec2 GuideBoard::axis(const Bay& bay) {
  const glm::vec2 d = ground(bay.front) - ground(bay.back);
  const float len = glm::length(d);
  return len > 1e-4f ? d / len : glm::vec2(0.f, -1.f);
}

glm::vec3 GuideBoard::standPoint(const Bay& bay, float beyond) {
  const glm::vec2 u = axis(bay);
  const glm::vec2 p = ground(bay.front) + u * (bay.halfLength + beyond);
  return {p.x, bay.front.y, p.y};
}

GuideBoard::Reading GuideBoard::read(const Bay& bay, const glm::vec3& nose, const glm::vec3& tail, bool checksHold) {
  Reading r;
  const glm::vec2 u = axis(bay);
  const glm::vec2 right(-u.y, u.x);  // the right hand of a pilot looking along u (y up)
  const glm::vec2 centre = (ground(bay.front) + ground(bay.back)) * 0.5f;
  const glm::vec2 n = ground(nose) - centre;
  const float along = glm::dot(n, u);
  r.lateral = glm::dot(n, right);
  // Both checks can hold once the nose is in the front volume and the tail has come into the
  // back one: the nose at the front volume's near edge, or the length of the aircraft past the
  // back volume's far edge, whichever is further in.
  const float length = std::fabs(glm::dot(ground(nose) - ground(tail), u));
  const float frontNear = glm::dot(ground(bay.front) - centre, u) - bay.halfLength;
  const float backFar = glm::dot(ground(bay.back) - centre, u) - bay.halfLength;
  const float target = std::max(frontNear, backFar + length);
  r.toGo = std::max(0.f, target - along);
  r.bar = std::clamp(r.toGo / kBarRange, 0.f, 1.f);
  if (checksHold) {
    r.show = Show::Stop;
  } else if (glm::length(n) > kWakeRange) {
    r.show = Show::Off;
  } else if (r.lateral > kLateralTolerance) {
    r.show = Show::Left;
  } else if (r.lateral < -kLateralTolerance) {
    r.show = Show::Right;
  } else {
    r.show = Show::Closing;
  }
  return r;
}

}  // namespace game
