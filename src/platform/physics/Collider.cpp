/*
 * Ties a collider to the physics world and keeps its surface settings, with slot_ as the link
 * between the two. Setters only change fields here, and the world compares versions later.
 */
#include "platform/physics/Collider.h"

#include <cmath>

#include "platform/log/Log.h"
#include "platform/physics/BulletWorld.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/SceneObject.h"

namespace rwd {

Collider::~Collider() {
  // A null slot_ means no world was joined, as when the engine had no physics in onCreate.
  if (slot_) slot_->world->removeCollider(*this);
}

void Collider::onCreate() {
  if (engine().physics) engine().physics->addCollider(*this);
}

void Collider::onDestroy() {
  if (slot_) slot_->world->removeCollider(*this);
}

void Collider::setTrigger(bool on) { trigger_ = on; }

void Collider::setFriction(float f) {
  if (!std::isfinite(f) || f < 0.f) {
    Log::error("collider on \"" + object().name() + "\": friction must be 0 or more");
    return;
  }
  friction_ = f;
  shapeChanged();
}

void Collider::setBounciness(float b) {
  if (!std::isfinite(b) || b < 0.f || b > 1.f) {
    Log::error("collider on \"" + object().name() + "\": bounciness must be between 0 and 1");
    return;
  }
  bounciness_ = b;
  shapeChanged();
}

const std::string& Collider::tag() const { return object().tag(); }

RigidBody* Collider::attachedRigidbody() const {
  // Once built in, the slot's owner decides, and a null owner means static; before that, the
  // parent chain is searched.
  if (slot_ && slot_->attached) return slot_->owner ? slot_->owner->component : nullptr;
  return object().getComponentInParent<RigidBody>();
}

void Collider::shapeChanged() { ++version_; }

}  // namespace rwd
