#include "platform/physics/WheelModel.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/physics/BulletConvert.h"
#include "platform/physics/BulletWorld.h"
#include "platform/physics/RayCaster.h"
#include "platform/physics/RayFilter.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/WheelCollider.h"

namespace rwd {

namespace {

constexpr float kTwoPi = 6.28318530718f;

// Mass that an impulse along `dir` at offset `r` from the centre of mass meets.
float effectiveMass(const btRigidBody& body, const btVector3& r, const btVector3& dir) {
  const btVector3 rxd = r.cross(dir);
  const float inv = body.getInvMass() + rxd.dot(body.getInvInertiaTensorWorld() * rxd);
  return inv > 1e-12f ? 1.f / inv : 0.f;
}

// A dynamic body the wheel stands on takes the opposite impulse.
btRigidBody* movableGround(const btCollisionObject* o) {
  btRigidBody* rb = const_cast<btRigidBody*>(btRigidBody::upcast(o));
  if (!rb) {
    if (BodySlot* owner = BulletWorld::ownerOf(o)) rb = owner->body.get();
  }
  return rb && rb->getInvMass() > 0.f ? rb : nullptr;
}

btVector3 groundVelocity(const btRigidBody* g, const btVector3& p) {
  return g ? g->getVelocityInLocalPoint(p - g->getCenterOfMassPosition()) : btVector3(0, 0, 0);
}

// Wheel direction along the ground: the body's forward (-Z) turned by the steer angle
// (positive to the right, so clockwise seen from above) and laid flat on the contact plane.
bool groundAxes(const btMatrix3x3& basis, float steerDeg, const btVector3& n, btVector3& fwd, btVector3& side) {
  const float a = steerDeg * (kTwoPi / 360.f);
  const btVector3 heading = basis * btVector3(std::sin(a), 0.f, -std::cos(a));
  fwd = heading - n * heading.dot(n);
  if (fwd.length2() < 1e-8f) return false;
  fwd.normalize();
  side = fwd.cross(n);
  return true;
}

}  // namespace

// Where a grounded wheel touches and what it stands on.
struct WheelModel::Contact {
  btVector3 point;
  btVector3 normal;
  btRigidBody* ground;
};

// One grounded tyre's contact axes, the masses it meets along them, and the impulses it may
// give this step and has given so far.
struct WheelModel::Tyre {
  btVector3 r, fwd, side;
  float mL, mS;
  float limitL, limitS;
  float accL = 0.f, accS = 0.f;
  bool on = false;
};

// The body's frame for one step: its centre-of-mass transform, up axis and the origin the
// wheel mounts are measured from.
struct WheelModel::Frame {
  btRigidBody& body;
  const btTransform& com;
  const btMatrix3x3& basis;
  btVector3 up;
  btVector3 origin;
  // The velocity that gravity and the other forces will add during this step (tyres only).
  btVector3 drift{0, 0, 0};
};

int WheelModel::castWheels(BulletWorld& world, BodySlot& slot, const Frame& f, std::vector<Contact>& contacts) {
  int grounded = 0;
  for (std::size_t i = 0; i < slot.wheels.size(); ++i) {
    WheelCollider& w = *slot.wheels[i]->wheel;
    const float travel = std::max(w.suspensionDistance, 0.f);
    const float reach = travel + std::max(w.radius, 0.f);
    const btVector3 mount = f.origin + f.basis * bt::vec(w.mount_);
    const btVector3 end = mount - f.up * reach;
    RayFilter ray(mount, end, &slot);
    RayCaster::cast(world.dynamics(), mount, end, ray);
    w.grounded_ = ray.hasHit() && reach > 0.f;
    if (!w.grounded_) {
      w.extension_ = travel;
      w.load_ = 0.f;
      continue;
    }
    ++grounded;
    w.extension_ = std::clamp(ray.m_closestHitFraction * reach - w.radius, 0.f, travel);
    Contact& c = contacts[i];
    c.point = ray.m_hitPointWorld;
    c.normal = ray.m_hitNormalWorld.normalized();
    c.ground = movableGround(ray.m_collisionObject);
    w.contactPoint_ = bt::vec(c.point);
    w.contactNormal_ = bt::vec(c.normal);
  }
  return grounded;
}

// The spring carries the body's share of its weight at the target position, so the ride
// height does not depend on the mass; spring and damper are softened where an explicit 0.02 s
// step could not follow them (a light body on stiff springs).
void WheelModel::applySuspension(BodySlot& slot, const Frame& f, const std::vector<Contact>& contacts, int grounded, float dt) {
  const RigidBody& rb = *slot.component;
  btRigidBody& body = f.body;
  const int count = static_cast<int>(slot.wheels.size());
  const float weightShare = rb.useGravity() ? rb.mass() * body.getGravity().length() / static_cast<float>(count) : 0.f;
  for (int i = 0; i < count; ++i) {
    WheelCollider& w = *slot.wheels[i]->wheel;
    if (!w.grounded_) continue;
    const Contact& c = contacts[i];
    const btVector3 r = c.point - f.com.getOrigin();
    const float share = effectiveMass(body, r, f.up) / static_cast<float>(grounded);
    const float k = std::min(std::max(w.spring, 0.f), share / (dt * dt));
    const float d = std::min(std::max(w.damper, 0.f), share / dt);
    const btVector3 v = body.getVelocityInLocalPoint(r) - groundVelocity(c.ground, c.point);
    const float travel = std::max(w.suspensionDistance, 0.f);
    const float compression = travel - w.extension_;
    const float rest = (1.f - std::clamp(w.targetPosition, 0.f, 1.f)) * travel;
    const float force = std::max(0.f, weightShare + k * (compression - rest) - d * v.dot(f.up));
    w.load_ = force;
    const btVector3 j = c.normal * (force * dt);
    body.applyImpulse(j, r);
    if (c.ground) {
      c.ground->applyImpulse(-j, c.point - c.ground->getCenterOfMassPosition());
      c.ground->activate();
    }
  }
}

// Gives each loaded tyre its drive impulse and works out the limits of its rolling and side
// resistance for this step from load, brake, grip and slip.
void WheelModel::driveTyres(BodySlot& slot, const Frame& f, const std::vector<Contact>& contacts, std::vector<Tyre>& tyres,
                            float dt) {
  btRigidBody& body = f.body;
  // Parked: no wheel of the body drives. A free-rolling wheel of a driven body must not hold.
  bool parked = true;
  for (ColliderSlot* cs : slot.wheels) parked = parked && std::fabs(cs->wheel->motorTorque) < 1e-4f;
  for (std::size_t i = 0; i < slot.wheels.size(); ++i) {
    WheelCollider& w = *slot.wheels[i]->wheel;
    if (!w.grounded_ || w.load_ <= 0.f) continue;
    const Contact& c = contacts[i];
    Tyre& t = tyres[i];
    if (!groundAxes(f.basis, w.steerAngle, c.normal, t.fwd, t.side)) continue;
    t.on = true;
    t.r = c.point - f.com.getOrigin();
    const float load = w.load_;
    const float radius = std::max(w.radius, 1e-3f);
    t.mL = effectiveMass(body, t.r, t.fwd);
    t.mS = effectiveMass(body, t.r, t.side);
    const float gripL = w.forwardFriction.peak() * load * dt;
    const float drive = std::clamp(w.motorTorque / radius * dt, -gripL, gripL);
    if (drive != 0.f) body.applyImpulse(t.fwd * drive, t.r);
    if (c.ground && drive != 0.f) c.ground->applyImpulse(-t.fwd * drive, c.point - c.ground->getCenterOfMassPosition());
    const btVector3 v = body.getVelocityInLocalPoint(t.r) + f.drift - groundVelocity(c.ground, c.point);
    const float vl = v.dot(t.fwd);
    const float vs = v.dot(t.side);
    float resist = (std::fabs(w.brakeTorque) / radius + kRollingResistance * load) * dt;
    if (parked && std::fabs(vl) < kHoldSpeed) resist = std::max(resist, kHoldFriction * load * dt);
    t.limitL = std::min(resist, gripL);
    const float gripS = w.sidewaysFriction.peak() * load * dt;
    t.limitS = gripS;
    if (std::fabs(vs) * t.mS > gripS) {
      // Sliding: the curve gives the friction at this slip.
      const float slip = std::max(std::fabs(vs) / std::max(std::fabs(vl), 1.f), w.sidewaysFriction.extremumSlip);
      t.limitS = std::min(gripS, w.sidewaysFriction.evaluate(slip) * load * dt);
    }
  }
}

// Resistance and side grip aim at zero speed at each contact within their limits, solved a few
// rounds over all wheels, because what one wheel does to the body's rotation changes what the
// others see.
void WheelModel::solveTyres(const Frame& f, const std::vector<Contact>& contacts, std::vector<Tyre>& tyres) {
  btRigidBody& body = f.body;
  for (int round = 0; round < 4; ++round) {
    for (std::size_t i = 0; i < tyres.size(); ++i) {
      Tyre& t = tyres[i];
      if (!t.on) continue;
      const Contact& c = contacts[i];
      const btVector3 v = body.getVelocityInLocalPoint(t.r) + f.drift - groundVelocity(c.ground, c.point);
      const float oldL = t.accL, oldS = t.accS;
      t.accL = std::clamp(t.accL - v.dot(t.fwd) * t.mL, -t.limitL, t.limitL);
      t.accS = std::clamp(t.accS - v.dot(t.side) * t.mS, -t.limitS, t.limitS);
      const btVector3 j = t.fwd * (t.accL - oldL) + t.side * (t.accS - oldS);
      body.applyImpulse(j, t.r);
      if (c.ground) c.ground->applyImpulse(-j, c.point - c.ground->getCenterOfMassPosition());
    }
  }
}

void WheelModel::beforeStep(BulletWorld& world, BodySlot& slot, float dt) {
  btRigidBody& body = *slot.body;
  const btTransform& com = body.getWorldTransform();
  const btMatrix3x3& basis = com.getBasis();
  Frame f{body, com, basis, basis.getColumn(1), com.getOrigin() - basis * bt::vec(slot.center)};

  static thread_local std::vector<Contact> contacts;
  contacts.assign(slot.wheels.size(), Contact{});
  const int grounded = castWheels(world, slot, f, contacts);
  if (grounded == 0) return;
  applySuspension(slot, f, contacts, grounded, dt);

  // The velocity that gravity and the other forces will add during this step is counted in,
  // or a parked body would slide a little down every slope in every step.
  f.drift = (body.getTotalForce() * body.getInvMass() + body.getGravity()) * dt;
  static thread_local std::vector<Tyre> tyres;
  tyres.assign(slot.wheels.size(), Tyre{});
  driveTyres(slot, f, contacts, tyres, dt);
  solveTyres(f, contacts, tyres);
}

void WheelModel::afterStep(BodySlot& slot, float dt) {
  const btRigidBody& body = *slot.body;
  const btMatrix3x3& basis = body.getWorldTransform().getBasis();
  for (ColliderSlot* cs : slot.wheels) {
    WheelCollider& w = *cs->wheel;
    const float radius = std::max(w.radius, 1e-3f);
    float omega = w.rpm_ * kTwoPi / 60.f;
    btVector3 fwd, side;
    if (w.grounded_ && groundAxes(basis, w.steerAngle, bt::vec(w.contactNormal_), fwd, side)) {
      const btVector3 p = bt::vec(w.contactPoint_);
      omega = body.getVelocityInLocalPoint(p - body.getCenterOfMassPosition()).dot(fwd) / radius;
    } else if (!w.grounded_) {
      // In the air the wheel spins up under its motor and slows under its brake.
      const float inertia = std::max(0.5f * w.mass * radius * radius, 1e-3f);
      omega += w.motorTorque / inertia * dt;
      const float brake = std::fabs(w.brakeTorque) / inertia * dt;
      omega = std::fabs(omega) <= brake ? 0.f : omega - std::copysign(brake, omega);
    }
    w.rpm_ = omega * 60.f / kTwoPi;
    w.spin_ = std::fmod(w.spin_ - omega * dt, kTwoPi);
  }
}

}  // namespace rwd
