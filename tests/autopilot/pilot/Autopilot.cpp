#include "autopilot/pilot/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "foundation/ControlsActivate.h"
#include "level/controller/JControlledCar.h"
#include "level/controls/changetexture.h"
#include "level/controls/steerworking.h"
#include "level/dynamics/player.h"
#include "level/intro/waypoints.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/overlay/ScreenWidget.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/WheelCollider.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Clock.h"

using namespace game;

namespace {

constexpr float kPi = 3.14159265358979f;
// How far ahead on the route the steering aims, metres.
constexpr float kLookahead = 7.f;
// Speeds the pedals hold, m/s: cruising, through a bend, and the least on the run into the bay.
constexpr float kCruise = 8.f, kBend = 5.f, kCreep = 4.f;
// Slower than this while the accelerator is held counts as not moving.
constexpr float kStuckSpeed = 0.3f;
constexpr int kStuckFrames = 90;
// The longest a backing away lasts, in frames.
constexpr int kReverseFrames = 400;
// Further than this from the route counts as having left it, metres.
constexpr float kOffRoute = 10.f;
// Frames the speed is measured over.
constexpr std::size_t kSpeedFrames = 12;
// Giving way to vehicles: the room kept beyond the wings and the vehicle's reach (metres), how
// far ahead a crossing is looked at, how far ahead a vehicle near the route makes it wait, the
// speed assumed for a vehicle not yet seen moving (m/s), the acceleration assumed from a stand
// (m/s^2) and the seconds kept spare after the crossing.
constexpr float kVehicleRoom = 1.f;
constexpr float kCrossingLook = 45.f;
constexpr float kNearLook = 25.f;
constexpr float kUnseenSpeed = 5.f;
constexpr float kPullAway = 1.5f;
constexpr float kSpareSeconds = 2.5f;
// How far short of the place to wait the aircraft stands, metres.
constexpr float kWaitShort = 6.f;

glm::vec2 flat(const glm::vec3& v) { return {v.x, v.z}; }

std::string at(glm::vec2 p) {
  std::ostringstream s;
  s.setf(std::ios::fixed);
  s.precision(1);
  s << "(" << p.x << ", " << p.y << ")";
  return s.str();
}

// The signed angle from `a` to `b` on the ground, positive when `b` lies to the left of `a`
// (the aircraft's right is its own +x; seen from above, left of the nose).
float leftAngle(glm::vec2 a, glm::vec2 b) { return std::atan2(-(a.x * b.y - a.y * b.x), glm::dot(a, b)); }

float segmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
  const glm::vec2 ab = b - a;
  const float len2 = glm::dot(ab, ab);
  const float t = len2 > 0.f ? std::clamp(glm::dot(p - a, ab) / len2, 0.f, 1.f) : 0.f;
  return glm::length(p - (a + t * ab));
}

// Seconds to drive `s` metres from `v` m/s, speeding up at kPullAway to the cruise.
float secondsToDrive(float s, float v) {
  v = std::min(v, kCruise);
  const float tAcc = (kCruise - v) / kPullAway;
  const float dAcc = (v + kCruise) * 0.5f * tAcc;
  if (s >= dAcc) return tAcc + (s - dAcc) / kCruise;
  return (-v + std::sqrt(v * v + 2.f * kPullAway * s)) / kPullAway;
}

// Where a vehicle driving its beat from `p` toward point `k` at `speed` is after `t` seconds.
glm::vec2 ahead(const PathPlanner::Mover& m, glm::vec2 p, std::size_t k, float speed, float t) {
  float left = speed * t;
  const std::size_t n = m.beat.size();
  for (int guard = 0; guard < 64 && left > 0.f; ++guard) {
    const glm::vec2 d = m.beat[k] - p;
    const float len = glm::length(d);
    if (len >= left) return p + d * (left / len);
    p = m.beat[k];
    left -= len;
    if (k + 1 == n && !m.loop) return p;
    k = (k + 1) % n;
  }
  return p;
}

glm::vec2 widgetCentre(rwd::Engine& e, const char* name) {
  rwd::SceneObject* o = e.scenes->findIncludingHidden(name);
  auto* w = o ? o->getComponent<rwd::ScreenWidget>() : nullptr;
  if (!w) return glm::vec2(-1.f);
  const glm::vec4 r = w->screenRect();
  return {r.x + r.z * 0.5f, r.y + r.w * 0.5f};
}

steerworking* wheelControl(rwd::Engine& e) {
  for (const auto& o : static_cast<rwd::SceneManager&>(*e.scenes).active().objects()) {
    if (auto* s = o->getComponent<steerworking>()) return s;
  }
  return nullptr;
}

}  // namespace

rwd::SceneObject* Autopilot::aircraft(rwd::Engine& e) const {
  rwd::SceneObject* t = e.scenes->findIncludingHidden("truck");
  if (!t) return nullptr;
  return t->parent() ? t->parent() : t;
}

void Autopilot::fail(const std::string& what) {
  outcome_ = Outcome::Failed;
  std::ostringstream s;
  s.setf(std::ios::fixed);
  s.precision(1);
  s << what << "; the aircraft ended at " << at(position_) << ", " << glm::length(position_ - bay_.centre)
    << " m from the bay's centre " << at(bay_.centre);
  why_ = s.str();
}

void Autopilot::pedals(rwd::Engine& e, bool accelerate, bool brake) {
  if (accelerate != accelerateDown_) {
    if (accelerate) {
      e.input->pressFinger(kAccelerate, widgetCentre(e, "accelerate"));
    } else {
      e.input->releaseFinger(kAccelerate);
    }
    accelerateDown_ = accelerate;
  }
  if (brake != brakeDown_) {
    if (brake) {
      e.input->pressFinger(kBrake, widgetCentre(e, "brake"));
    } else {
      e.input->releaseFinger(kBrake);
    }
    brakeDown_ = brake;
  }
}

void Autopilot::steer(rwd::Engine& e, float angle) {
  // The wheel stays where it is on the screen: looked for once.
  if (!wheel_) wheel_ = wheelControl(e);
  steerworking* w = wheel_;
  if (!w) return;
  angle = std::clamp(angle, -wheelLimit_ + 1.f, wheelLimit_ - 1.f);
  // The finger goes round the wheel's centre at a fixed radius; the wheel turns by the change of
  // the finger's angle from the top. Across the top the change would read the wrong way round,
  // so a crossing stops at the top for one frame.
  const float radius = w->wheelPosition.z * 0.4f;
  auto spot = [&](float a) {
    const float r = a * kPi / 180.f;
    return w->wheelCenter + radius * glm::vec2(-std::sin(r), std::cos(r));
  };
  if (!wheelDown_) {
    e.input->pressFinger(kWheel, spot(0.f));
    wheelDown_ = true;
    wheelFingerAngle_ = 0.f;
    return;
  }
  if (wheelFingerAngle_ * angle < 0.f) angle = 0.f;
  // A finger that jumps far in one frame would still turn the wheel by the whole change, but
  // a real thumb moves steadily: at most 15 degrees a frame.
  angle = std::clamp(angle, wheelFingerAngle_ - 15.f, wheelFingerAngle_ + 15.f);
  e.input->moveFinger(kWheel, spot(angle));
  wheelFingerAngle_ = angle;
}

void Autopilot::swipeLever(rwd::Engine& e, bool reverse, int k) {
  const glm::vec2 c = widgetCentre(e, "gearslot");
  const float dy = reverse ? -40.f : 40.f;
  if (k == 0) e.input->pressFinger(kLever, c - glm::vec2(0.f, dy * 0.5f));
  if (k == 1) e.input->moveFinger(kLever, c);
  if (k == 2) e.input->moveFinger(kLever, c + glm::vec2(0.f, dy * 0.5f));
  if (k == 3) e.input->releaseFinger(kLever);
}

bool Autopilot::readBay(rwd::Engine& e, std::string& error) {
  rwd::Scene& scene = static_cast<rwd::SceneManager&>(*e.scenes).active();
  rwd::SceneObject *front = nullptr, *back = nullptr;
  for (rwd::SceneObject* f : scene.findAllWithTag("Front")) {
    rwd::SceneObject* bay = f->parent();
    if (!bay || bay->name().rfind("Destination", 0) != 0) continue;
    for (rwd::SceneObject* c : bay->children()) {
      if (c->tag() == "Back") back = c;
    }
    if (back) {
      front = f;
      break;
    }
  }
  if (!front || !back) {
    error = "the scene has no bay: no \"Destination*\" object with \"Front\" and \"Back\" volumes";
    return false;
  }
  const glm::vec2 f = flat(front->position()), b = flat(back->position());
  bay_.centre = (f + b) * 0.5f;
  bay_.axis = glm::normalize(f - b);
  float zone = glm::length(f - b);
  if (auto* box = front->getComponent<rwd::BoxCollider>()) zone = std::max(zone, box->size().z);
  bay_.length = glm::length(f - b) + zone;
  return true;
}

void Autopilot::step(std::int64_t frame, rwd::Engine& e) {
  if (done()) return;
  frame_ = frame;
  rwd::SceneObject* plane = aircraft(e);
  glm::vec2 heading(0.f, -1.f);
  if (plane) {
    position_ = flat(plane->position());
    const glm::vec3 fwd = plane->forward();
    if (glm::length(flat(fwd)) > 1e-4f) heading = glm::normalize(flat(fwd));
  }
  // The speed over the last few frames: physics steps do not fall on every frame, so the
  // change over one frame is either nothing or too much.
  const float dt = e.clock->deltaTime() > 0.f ? e.clock->deltaTime() : 1.f / 60.f;
  if (!plane) trail_.clear();
  trail_.push_back(position_);
  if (trail_.size() > kSpeedFrames + 1) trail_.erase(trail_.begin());
  const float speed =
      glm::length(trail_.back() - trail_.front()) / (dt * static_cast<float>(std::max<std::size_t>(1, trail_.size() - 1)));

  watchVehicles(dt);

  if (JControlledCar::levelfail) return fail("crashed: the aircraft touched an obstacle");
  if (phase_ >= Phase::Drive && JControlledCar::levelcomplete) {
    outcome_ = Outcome::Parked;
    ratedTime_ = JControlledCar::timeseconds;
    pedals(e, false, false);
    if (wheelDown_) e.input->releaseFinger(kWheel);
    return;
  }

  if (!plane && phase_ >= Phase::Plan) return fail("the aircraft is gone");
  if (e.clock->time() > timeLimit) return fail("timed out after " + std::to_string(static_cast<int>(timeLimit)) + " s");

  switch (phase_) {
    case Phase::Skip:
      // A tap in the middle of the screen skips the landing.
      if (frame == 2) e.input->pressFinger(kTap, glm::vec2(e.screen->width * 0.5f, e.screen->height * 0.5f));
      if (frame == 3) {
        e.input->releaseFinger(kTap);
        phase_ = Phase::Landing;
        phaseFrame_ = frame;
      }
      return;
    case Phase::Landing: {
      rwd::SceneObject* controls = ControlsActivate::controls();
      const bool shown = waypoints::islanded && steerworking::Shownow && (!controls || controls->activeInHierarchy());
      if (!shown) {
        if (frame - phaseFrame_ > 600) fail("the landing did not end: the driving controls never came up after the tap");
        return;
      }
      // A few frames for the aircraft to settle on its wheels.
      if (frame - phaseFrame_ < 20 || !plane) return;
      phase_ = Phase::Plan;
      [[fallthrough]];
    }
    case Phase::Plan: {
      std::string error;
      if (!readBay(e, error)) return fail(error);
      PathPlanner::Aircraft shape;
      shape.halfSpan = 0.f;
      shape.halfTrack = 0.f;
      float frontZ = 1e9f, rearZ = -1e9f;
      std::vector<rwd::Collider*> colliders;
      plane->getComponentsInChildren(colliders);
      for (rwd::Collider* c : colliders) {
        if (c->isTrigger()) continue;
        const rwd::SceneObject& o = c->object();
        const glm::vec3 local = plane->inverseTransformPoint(o.position());
        if (auto* w = dynamic_cast<rwd::WheelCollider*>(c)) {
          shape.halfTrack = std::max(shape.halfTrack, std::fabs(local.x) + w->radius);
          frontZ = std::min(frontZ, local.z);
          rearZ = std::max(rearZ, local.z);
        } else if (auto* b = dynamic_cast<rwd::BoxCollider*>(c)) {
          shape.halfSpan = std::max(shape.halfSpan, std::fabs(local.x + b->center().x) + b->size().x * 0.5f);
        }
      }
      shape.halfSpan = std::max(shape.halfSpan, shape.halfTrack);
      if (rearZ > frontZ) wheelbase_ = rearZ - frontZ;
      if (auto* p = plane->getComponent<player>()) {
        steerStrength_ = p->steerstrength;
        wheelLimit_ = p->maximumAngle;
      }
      rwd::SceneObject* fc = plane->findChild("frontcheck");
      rwd::SceneObject* bc = plane->findChild("backcheck");
      if (fc && bc) {
        checkOffset_ = (fc->localPosition() + bc->localPosition()) * 0.5f;
      }
      shape_ = shape;
      replan(e, *plane, "");
      return;
    }
    case Phase::Drive:
      break;
    case Phase::Reverse: {
      // Gear lever to reverse, a fresh look at the field, back away straight until the aircraft
      // stands clear of what stopped it (a few seconds at most), lever forward, a new route.
      const int k = reverseStep_++;
      if (k < 4) {
        pedals(e, false, false);
        swipeLever(e, true, k);
        return;
      }
      if (k == 4) {
        if (!changetexture::swipegear) return fail("stuck, and the gear lever would not go to reverse");
        std::string error;
        if (!planner_.readScene(e, *plane, shape_, error)) return fail(error);
      }
      if (leverStep_ < 0) {
        // Clear means room to drive off forward through a full-lock turn: the cells up to a
        // turning radius ahead must be passable too.
        const float turning = wheelbase_ / std::tan(steerStrength_ * kPi / 180.f);
        bool clear = k > 40;
        for (float d = 0.f; clear && d <= turning; d += 1.f) clear = planner_.passable(position_ + heading * d);
        if (!clear && k < kReverseFrames) {
          pedals(e, true, false);
          steer(e, 0.f);
          return;
        }
        leverStep_ = 0;
        if (std::getenv("RWD_AUTOPILOT_TRACE")) {
          std::fprintf(stderr, "autopilot backed away to %s after %d frames (%s)\n", at(position_).c_str(), k - 4,
                       clear ? "clear" : "still near what stopped it");
        }
      }
      pedals(e, false, false);
      if (leverStep_ < 4) {
        swipeLever(e, false, leverStep_++);
        return;
      }
      if (changetexture::swipegear) return fail("the gear lever would not go back to forward");
      replan(e, *plane, "after backing away from a stop");
      return;
    }
    case Phase::Settle:
      pedals(e, false, false);
      if (frame - phaseFrame_ > 60) {
        const glm::vec2 side(-bay_.axis.y, bay_.axis.x);
        std::ostringstream s;
        s.setf(std::ios::fixed);
        s.precision(1);
        s << "stopped in the bay but the parking checks did not count it (" << glm::dot(position_ - bay_.centre, side)
          << " m off the bay's axis, heading " << leftAngle(bay_.axis, heading) * 180.f / kPi << " degrees off it)";
        fail(s.str());
      }
      return;
  }
  drive(e, plane, heading, speed);
}

void Autopilot::replan(rwd::Engine& e, rwd::SceneObject& plane, const std::string& when) {
  std::string error;
  const std::string prefix = when.empty() ? "" : when + ": ";
  if (!planner_.readScene(e, plane, shape_, error)) return fail(prefix + error);
  if (!planner_.plan(position_, bay_, route_, error)) return fail(prefix + error);
  along_ = 0;
  phase_ = Phase::Drive;
  phaseFrame_ = frame_;
  stuckSince_ = -1;
}

void Autopilot::drive(rwd::Engine& e, rwd::SceneObject* plane, glm::vec2 heading, float speed) {
  // Pure pursuit about the rear wheels: the arc through them and a point a lookahead ahead.
  const glm::vec2 rear = position_ + heading * (-wheelbase_ * 0.5f);
  float nearest = 1e9f;
  const std::size_t end = std::min(route_.size(), along_ + 40);
  for (std::size_t i = along_; i < end; ++i) {
    const float d = glm::length(route_[i] - position_);
    if (d < nearest) {
      nearest = d;
      along_ = i;
    }
  }
  if (nearest > kOffRoute) {
    if (++replans_ > 3) return fail("left the planned route by " + std::to_string(static_cast<int>(nearest)) + " m");
    if (plane) replan(e, *plane, "after leaving the route");
    return;
  }
  glm::vec2 target = route_.back() + bay_.axis * kLookahead;
  for (std::size_t i = along_; i < route_.size(); ++i) {
    if (glm::length(route_[i] - rear) >= kLookahead) {
      target = route_[i];
      break;
    }
  }
  const glm::vec2 toTarget = target - rear;
  const float alpha = leftAngle(heading, toTarget);
  const float curvature = 2.f * std::sin(alpha) / std::max(1.f, glm::length(toTarget));
  float steerDeg = std::atan(curvature * wheelbase_) * 180.f / kPi;
  if (std::fabs(alpha) > kPi * 0.5f) steerDeg = alpha > 0.f ? steerStrength_ : -steerStrength_;
  steer(e, steerDeg / steerStrength_ * wheelLimit_);

  // The middle of the nose and tail checks: parked when it stands on the bay's centre.
  const glm::vec2 mid = plane ? flat(plane->transformPoint(checkOffset_)) : position_;
  const float toGo = glm::dot(bay_.centre - mid, bay_.axis);
  const bool runIn = glm::length(bay_.centre - mid) < planner_.runIn + bay_.length;
  if (runIn && toGo <= 0.05f) {
    pedals(e, false, false);
    phase_ = Phase::Settle;
    phaseFrame_ = frame_;
    return;
  }
  // The bend ahead: how far the route turns within the next stretch.
  float bend = 0.f;
  for (std::size_t i = along_ + 1; i + 3 < route_.size() && i < along_ + 15; ++i) {
    const glm::vec2 a = route_[i] - route_[i - 1], b = route_[i + 3] - route_[i];
    if (glm::length(a) > 1e-3f && glm::length(b) > 1e-3f) bend = std::max(bend, std::fabs(leftAngle(a, b)));
  }
  float want = kCruise;
  if (bend > 0.5f || std::fabs(alpha) > 0.6f) want = kBend;
  if (runIn) want = std::min(want, std::max(kCreep, toGo));
  // Giving way: slow down toward the place to wait and stand still there (no pedal stops the
  // aircraft) until the vehicle is clear of the way.
  std::string who;
  const float wait = giveWay(speed, who);
  if (wait >= 0.f) want = std::min(want, (wait - kWaitShort) * 0.5f);
  if (wait >= 0.f && want < 1.f) {
    if (std::getenv("RWD_AUTOPILOT_TRACE") && frame_ % 30 == 0) {
      std::fprintf(stderr, "autopilot frame %ld at %s waits for the vehicle at %s\n", static_cast<long>(frame_),
                   at(position_).c_str(), who.c_str());
    }
    pedals(e, false, speed > 1.f);
    waitedAt_ = frame_;
    stuckSince_ = -1;
    return;
  }
  // Either pedal or none: with no pedal held the aircraft stands still at once, so too fast
  // means the brake, never letting go.
  const bool brake = speed > want + 1.f;
  if (std::getenv("RWD_AUTOPILOT_TRACE") && frame_ % 30 == 0) {
    std::fprintf(stderr,
                 "autopilot frame %ld at %s speed %.1f want %.1f aim %.0f deg wheel %.0f deg route point %zu/%zu to go %.1f m\n",
                 static_cast<long>(frame_), at(position_).c_str(), speed, want, alpha * 180.f / kPi, wheelFingerAngle_, along_,
                 route_.size(), toGo);
  }
  pedals(e, !brake, brake);

  if (!brake && speed < kStuckSpeed && frame_ - phaseFrame_ > 60 && frame_ - waitedAt_ > 60) {
    if (stuckSince_ < 0) stuckSince_ = frame_;
    if (frame_ - stuckSince_ > kStuckFrames) {
      if (reversals_ >= 2) return fail("stuck: the aircraft does not move with the accelerator held");
      ++reversals_;
      phase_ = Phase::Reverse;
      reverseStep_ = 0;
      leverStep_ = -1;
    }
  } else {
    stuckSince_ = -1;
  }
}

void Autopilot::watchVehicles(float dt) {
  std::vector<Seen> now;
  for (const PathPlanner::Mover& m : planner_.movers()) {
    if (!m.object) continue;
    Seen v;
    v.object = m.object;
    v.position = flat(m.object->position());
    for (const Seen& before : seen_) {
      if (before.object != m.object) continue;
      v.velocity = (v.position - before.position) / dt;
      v.topSpeed = std::max(before.topSpeed, glm::length(v.velocity));
    }
    now.push_back(v);
  }
  seen_ = std::move(now);
}

float Autopilot::giveWay(float speed, std::string& who) const {
  // The route ahead with the distance along it to each point.
  std::vector<std::pair<glm::vec2, float>> way;
  float s = 0.f;
  glm::vec2 last = position_;
  for (std::size_t i = along_; i < route_.size() && s < kCrossingLook * 2.f; ++i) {
    s += glm::length(route_[i] - last);
    last = route_[i];
    way.emplace_back(route_[i], s);
  }
  const auto& movers = planner_.movers();
  for (std::size_t j = 0; j < movers.size(); ++j) {
    const PathPlanner::Mover& m = movers[j];
    const Seen* v = nullptr;
    for (const Seen& x : seen_) {
      if (x.object == m.object) v = &x;
    }
    if (!v || m.beat.empty()) continue;
    const float danger = shape_.halfSpan + planner_.margin + m.reach + kVehicleRoom;
    const std::size_t n = m.beat.size();
    auto onBeat = [&](glm::vec2 p) {
      float best = glm::length(p - m.beat[0]);
      for (std::size_t i = 0; i + 1 < n; ++i) best = std::min(best, segmentDistance(p, m.beat[i], m.beat[i + 1]));
      if (m.loop && n > 2) best = std::min(best, segmentDistance(p, m.beat[n - 1], m.beat[0]));
      return best < danger;
    };
    // A beat out of reach of the way ahead needs no look.
    float far = glm::length(position_ - m.beat[0]);
    for (std::size_t i = 0; i + 1 < n; ++i) far = std::min(far, segmentDistance(position_, m.beat[i], m.beat[i + 1]));
    if (m.loop && n > 2) far = std::min(far, segmentDistance(position_, m.beat[n - 1], m.beat[0]));
    if (far > s + danger + m.reach) continue;
    who = at(v->position);
    // Already crossing: drive on and clear the beat.
    if (onBeat(position_)) continue;
    // Room round the vehicle where it is now.
    for (const auto& [p, d] : way) {
      if (d > kNearLook) break;
      if (glm::length(p - v->position) < danger) return d;
    }
    std::size_t in = way.size(), out = way.size();
    for (std::size_t i = 0; i < way.size(); ++i) {
      if (in == way.size() && onBeat(way[i].first)) in = i;
      if (in != way.size() && !onBeat(way[i].first)) {
        out = i;
        break;
      }
    }
    if (in == way.size() || way[in].second > kCrossingLook) continue;
    const float sOut = out < way.size() ? way[out].second : way.back().second;
    const float t0 = std::max(0.f, way[in].second / kCruise - 1.f);
    const float t1 = secondsToDrive(sOut, speed) + kSpareSeconds;
    // Which point of its beat the vehicle drives to: the leg it is on, the way it goes. One not
    // seen moving may set off either way.
    std::vector<std::size_t> heading;
    const bool still = glm::length(v->velocity) < 0.1f;
    for (std::size_t k = 0; k < n; ++k) {
      if (n == 1) break;
      if (k == 0 && !m.loop) continue;
      const glm::vec2 from = m.beat[(k + n - 1) % n];
      if (segmentDistance(v->position, from, m.beat[k]) > 1.5f) continue;
      if (still || glm::dot(m.beat[k] - from, v->velocity) > 0.f) heading.push_back(k);
    }
    if (heading.empty()) heading.push_back(0);
    const float vehicleSpeed = v->topSpeed > 0.5f ? v->topSpeed : kUnseenSpeed;
    const std::size_t stop = std::min(out, way.size() - 1);
    for (float t = t0; t <= t1; t += 0.5f) {
      for (const std::size_t k : heading) {
        const glm::vec2 q = ahead(m, v->position, k, vehicleSpeed, t);
        for (std::size_t i = in; i <= stop; i = i == stop ? stop + 1 : std::min(stop, i + 2)) {
          if (glm::length(way[i].first - q) < danger) return way[in].second;
        }
      }
    }
  }
  return -1.f;
}
