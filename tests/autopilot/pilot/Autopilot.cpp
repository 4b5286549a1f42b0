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
  steerworking* w = wheelControl(e);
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
  drive(e, heading, speed);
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

void Autopilot::drive(rwd::Engine& e, glm::vec2 heading, float speed) {
  rwd::SceneObject* plane = aircraft(e);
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

  if (!brake && speed < kStuckSpeed && frame_ - phaseFrame_ > 60) {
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
