/*
 * Keeps a rigid body's settings and passes them on to its Bullet body once there is one. slot_ is
 * null while the component is in no world, and slot_->body can be null even with a slot, so both
 * are tested before Bullet is used; until then the members hold the values and answer the getters.
 * Mass, inertia and centre changes rebuild the body, while forces and torques are only summed in
 * the pending members.
 */
#include "platform/physics/RigidBody.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "platform/log/Log.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/BulletWorld.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/SceneObject.h"

namespace rwd {

namespace {

bool finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// A NaN that reaches Bullet spreads through the broadphase and never leaves it; refuse it
// at the door and say where it came from.
bool refuse(const RigidBody& rb, const char* what) {
  Log::error(std::string("RigidBody on \"") + rb.object().name() + "\": " + what + " refused (not a finite value)");
  return false;
}

}  // namespace

RigidBody::~RigidBody() {
  // Covers a component destroyed while it still holds a slot. The world is taken from the slot, so
  // the body leaves the one it joined.
  if (slot_) slot_->world->removeBody(*this);
}

void RigidBody::onCreate() {
  if (engine().physics) engine().physics->addBody(*this);
}

void RigidBody::onDestroy() {
  if (slot_) slot_->world->removeBody(*this);
}

glm::vec3 RigidBody::velocity() const { return slot_ && slot_->body ? bt::vec(slot_->body->getLinearVelocity()) : velocity_; }

void RigidBody::setVelocity(const glm::vec3& v) {
  if (!finite(v)) {
    refuse(*this, "velocity");
    return;
  }
  velocity_ = v;
  // A kinematic body only has the value remembered in velocity_. For others, a non-zero velocity
  // wakes the body, since a sleeping one would not move; setting zero lets it sleep on.
  if (slot_ && slot_->body && !kinematic_) {
    slot_->body->setLinearVelocity(bt::vec(v));
    if (v != glm::vec3(0.f)) slot_->body->activate(true);
  }
}

glm::vec3 RigidBody::angularVelocity() const {
  return slot_ && slot_->body ? bt::vec(slot_->body->getAngularVelocity()) : angularVelocity_;
}

void RigidBody::setAngularVelocity(const glm::vec3& w) {
  if (!finite(w)) {
    refuse(*this, "angular velocity");
    return;
  }
  angularVelocity_ = w;
  if (slot_ && slot_->body && !kinematic_) {
    slot_->body->setAngularVelocity(bt::vec(w));
    if (w != glm::vec3(0.f)) slot_->body->activate(true);
  }
}

// Linear velocity plus spin times lever arm: at rest but turning at (0, 1, 0), a point 2 m along x
// from the centre moves at (0, 0, -2).
glm::vec3 RigidBody::pointVelocity(const glm::vec3& worldPoint) const {
  if (slot_ && slot_->body) {
    const btRigidBody& b = *slot_->body;
    return bt::vec(b.getVelocityInLocalPoint(bt::vec(worldPoint) - b.getCenterOfMassPosition()));
  }
  return velocity_ + glm::cross(angularVelocity_, worldPoint - worldCenterOfMass());
}

void RigidBody::setUseGravity(bool on) {
  if (on == useGravity_) return;
  useGravity_ = on;
  if (slot_ && slot_->body) {
    slot_->world->applyMassAndGravity(*slot_);
    // A sleeping body would not react to the changed gravity until something else woke it.
    slot_->body->activate(true);
  }
}

void RigidBody::setKinematic(bool on) {
  if (on == kinematic_) return;
  kinematic_ = on;
  if (slot_) slot_->world->applyMode(*slot_);
}

void RigidBody::setDrag(float d) {
  if (!std::isfinite(d) || d < 0.f) {
    Log::error("RigidBody on \"" + object().name() + "\": drag must be 0 or more");
    return;
  }
  drag_ = d;
}

void RigidBody::setAngularDrag(float d) {
  if (!std::isfinite(d) || d < 0.f) {
    Log::error("RigidBody on \"" + object().name() + "\": angular drag must be 0 or more");
    return;
  }
  angularDrag_ = d;
}

void RigidBody::setInertiaScale(float s) {
  if (!std::isfinite(s) || s <= 0.f) {
    Log::error("RigidBody on \"" + object().name() + "\": inertia scale must be above 0");
    return;
  }
  if (s == inertiaScale_) return;
  inertiaScale_ = s;
  if (slot_ && slot_->body) slot_->world->rebuildNow(*slot_);
}

void RigidBody::setMass(float m) {
  // NaN compares false with m <= 0, so isfinite is what catches it.
  if (!std::isfinite(m) || m <= 0.f) {
    Log::error("RigidBody on \"" + object().name() + "\": mass must be above 0");
    return;
  }
  // An unchanged mass must not cost a rebuild.
  if (m == mass_) return;
  mass_ = m;
  if (slot_ && slot_->body) slot_->world->rebuildNow(*slot_);
}

glm::vec3 RigidBody::centerOfMass() const {
  if (slot_) {
    // The centre comes from the colliders, which may have joined since the last step.
    slot_->world->syncStructure();
    if (slot_->body) return slot_->center;
  }
  return customCenter_ ? center_ : glm::vec3(0.f);
}

void RigidBody::setCenterOfMass(const glm::vec3& local) {
  if (!finite(local)) {
    refuse(*this, "centre of mass");
    return;
  }
  customCenter_ = true;
  center_ = local;
  if (slot_ && slot_->body) slot_->world->rebuildNow(*slot_);
}

void RigidBody::resetCenterOfMass() {
  // center_ keeps its old value but is ignored while the flag is off.
  customCenter_ = false;
  if (slot_ && slot_->body) slot_->world->rebuildNow(*slot_);
}

glm::vec3 RigidBody::worldCenterOfMass() const {
  if (slot_ && slot_->body) return bt::vec(slot_->body->getCenterOfMassPosition());
  // Without a body, the local centre is turned and moved by the object's pose; scale is not
  // applied.
  return object().position() + object().rotation() * centerOfMass();
}

void RigidBody::setConstantForce(const glm::vec3& f) {
  if (!finite(f)) {
    refuse(*this, "constant force");
    return;
  }
  constantForce_ = f;
}

void RigidBody::addForce(const glm::vec3& f) {
  if (!finite(f)) {
    refuse(*this, "force");
    return;
  }
  pendingForce_ += f;
}

void RigidBody::addForceAtPosition(const glm::vec3& f, const glm::vec3& worldPoint) {
  if (!finite(f) || !finite(worldPoint)) {
    refuse(*this, "force");
    return;
  }
  pendingForce_ += f;
  // The lever arm runs from the centre of mass, so a force through it adds no torque. With an arm
  // of (0, 0, 2), a force of (0, 10, 0) adds (-20, 0, 0).
  pendingTorque_ += glm::cross(worldPoint - worldCenterOfMass(), f);
}

void RigidBody::addTorque(const glm::vec3& t) {
  if (!finite(t)) {
    refuse(*this, "torque");
    return;
  }
  pendingTorque_ += t;
}

}  // namespace rwd
