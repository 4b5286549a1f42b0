#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/physics/ColliderShape.h"
#include "platform/scene/Behaviour.h"

namespace rwd {

struct ColliderSlot;
class RigidBody;

// Base of every collider. A collider belongs to the nearest rigid body up its parent chain
// and is static when there is none. A trigger takes part in no contact response: it only
// reports entries. The collider's tag is its object's tag.
class Collider : public Behaviour {
 public:
  Collider() = default;
  // Leaves the world if the engine never called onDestroy.
  ~Collider() override;

  // Joins the physics world (the engine calls it when the object is first shown).
  void onCreate() override;
  // Leaves the physics world (the engine calls it when the object or scene goes away).
  void onDestroy() override;

  // Whether the collider only reports entries and never pushes.
  bool isTrigger() const { return trigger_; }
  // Turns the collider into a trigger or back; takes effect at the next physics step.
  void setTrigger(bool on);
  // Surface friction coefficient (0 or more).
  float friction() const { return friction_; }
  // Sets the friction; negative or non-finite values are refused with a log line.
  void setFriction(float f);
  // Bounciness from 0 (none) to 1.
  float bounciness() const { return bounciness_; }
  // Sets the bounciness; values outside 0 to 1 are refused with a log line.
  void setBounciness(float b);

  // The object's tag ("Front", "Back", ...).
  const std::string& tag() const;
  // Whether the object's tag is exactly `t`.
  bool compareTag(std::string_view t) const { return tag() == t; }
  // The rigid body this collider is part of; null for a static collider.
  RigidBody* attachedRigidbody() const;

  // Fills in the geometry of the collider; the physics world calls it when it builds the shape.
  virtual void describe(ColliderShape& out) const = 0;
  // Counts the changes of the geometry, so the world knows when to rebuild the shape.
  std::uint32_t shapeVersion() const { return version_; }

 protected:
  // Subclasses call this after changing their geometry.
  void shapeChanged();

 private:
  friend class BulletWorld;
  ColliderSlot* slot_ = nullptr;
  bool trigger_ = false;
  float friction_ = 0.6f;
  float bounciness_ = 0.f;
  std::uint32_t version_ = 0;
};

}  // namespace rwd
