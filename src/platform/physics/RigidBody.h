#pragma once
#include <glm/vec3.hpp>

#include "platform/scene/Behaviour.h"

namespace rwd {

struct BodySlot;

// A rigid body on its object: it moves the object under gravity, forces and contacts. Every
// collider on the object and on its children (down to the next rigid body) is part of its
// shape. Dynamic bodies write their pose to the object after each physics step and follow a
// pose that game code sets; kinematic bodies only follow their object. Units: kg, m, s.
class RigidBody : public Behaviour {
 public:
  RigidBody() = default;
  // Leaves the world if the engine never called onDestroy.
  ~RigidBody() override;

  // Joins the physics world (the engine calls it when the object is first shown).
  void onCreate() override;
  // Leaves the physics world (the engine calls it when the object or scene goes away).
  void onDestroy() override;

  // Linear velocity of the centre of mass in m/s, world axes.
  glm::vec3 velocity() const;
  // Sets the linear velocity; non-finite values are refused with a log line.
  void setVelocity(const glm::vec3& v);
  // Angular velocity in rad/s, world axes.
  glm::vec3 angularVelocity() const;
  // Sets the angular velocity; non-finite values are refused with a log line.
  void setAngularVelocity(const glm::vec3& w);
  // Velocity of a point fixed to the body, in world space.
  glm::vec3 pointVelocity(const glm::vec3& worldPoint) const;

  // Whether the world's gravity pulls this body.
  bool useGravity() const { return useGravity_; }
  // Switches gravity on or off for this body alone, at once.
  void setUseGravity(bool on);
  // Whether the body only follows its object instead of being moved by forces.
  bool isKinematic() const { return kinematic_; }
  // Switches between kinematic and dynamic at once; the same value again changes nothing.
  void setKinematic(bool on);

  // Linear drag per second: every step the velocity is divided by (1 + drag × dt).
  float drag() const { return drag_; }
  // Sets the linear drag; negative or non-finite values are refused with a log line.
  void setDrag(float d);
  // Angular drag per second, applied like the linear drag to the angular velocity.
  float angularDrag() const { return angularDrag_; }
  // Sets the angular drag; negative or non-finite values are refused with a log line.
  void setAngularDrag(float d);
  // Scale on the rotational inertia the engine works out from the colliders. That estimate
  // fills the colliders' bounding box, so a body of thin parts far apart (long wings) turns far
  // more sluggishly than its mass would; below 1 gives it back its agility.
  float inertiaScale() const { return inertiaScale_; }
  // Sets the inertia scale; values not above 0 or non-finite are refused with a log line.
  void setInertiaScale(float s);
  // Mass in kg.
  float mass() const { return mass_; }
  // Sets the mass; values not above 0 or non-finite are refused with a log line.
  void setMass(float m);

  // Centre of mass in the object's own axes: the volume-weighted centre of the colliders
  // unless one was set.
  glm::vec3 centerOfMass() const;
  // Moves the centre of mass to a point in the object's own axes.
  void setCenterOfMass(const glm::vec3& local);
  // Goes back to the centre computed from the colliders.
  void resetCenterOfMass();
  // The centre of mass in world space.
  glm::vec3 worldCenterOfMass() const;

  // A force in newtons (world axes) applied at the centre of mass in every physics step.
  const glm::vec3& constantForce() const { return constantForce_; }
  // Sets the force applied in every step; non-finite values are refused with a log line.
  void setConstantForce(const glm::vec3& f);
  // Adds a force in newtons (world axes) at the centre of mass for the coming physics step.
  void addForce(const glm::vec3& f);
  // Adds a force in newtons at a world point for the coming physics step.
  void addForceAtPosition(const glm::vec3& f, const glm::vec3& worldPoint);
  // Adds a torque in N·m (world axes) for the coming physics step.
  void addTorque(const glm::vec3& t);

 private:
  friend class BulletWorld;
  friend class WheelModel;
  BodySlot* slot_ = nullptr;
  float mass_ = 1.f;
  float inertiaScale_ = 1.f;
  float drag_ = 0.f;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  bool kinematic_ = false;
  bool customCenter_ = false;
  glm::vec3 center_{0.f};
  glm::vec3 constantForce_{0.f};
  // Values kept while the body is not in a world yet.
  glm::vec3 velocity_{0.f};
  glm::vec3 angularVelocity_{0.f};
  glm::vec3 pendingForce_{0.f};
  glm::vec3 pendingTorque_{0.f};
};

}  // namespace rwd
