#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/physics/Collider.h"
#include "platform/physics/WheelFrictionCurve.h"

namespace rwd {

// A wheel of the nearest rigid body up the parent chain, simulated on a ray cast: the ray
// starts at `center` (the top of the suspension travel) and reaches suspensionDistance +
// radius down the body's own -Y. The suspension spring (N/m) and damper (N·s/m) hold the
// body up at `targetPosition` of the travel (1 = fully extended); the tyre drives with
// motorTorque ÷ radius, brakes, rolls with a little resistance, holds a parked body still
// and grips sideways with a slip model. Triggers and the own body never stop the ray.
class WheelCollider : public Collider {
 public:
  // Torque in N·m on the wheel's axle; positive drives forward (along the body's -Z).
  float motorTorque = 0.f;
  // Brake torque in N·m (its sign is ignored).
  float brakeTorque = 0.f;
  // Steer angle in degrees about the body's up axis; positive turns to the right.
  float steerAngle = 0.f;

  // Top of the suspension travel in the wheel object's own space (read when the wheel joins).
  glm::vec3 center{0.f};
  // Tyre radius in m.
  float radius = 0.5f;
  // Length of the suspension travel in m.
  float suspensionDistance = 0.3f;
  // Suspension spring rate in N/m.
  float spring = 35000.f;
  // Suspension damping in N·s/m.
  float damper = 4500.f;
  // Where the body rests along the travel: 0 fully compressed, 1 fully extended.
  float targetPosition = 0.5f;
  // Wheel mass in kg; sets how fast a wheel in the air spins up or down.
  float mass = 20.f;
  // Friction along the wheel's rolling direction (drive and brake grip).
  WheelFrictionCurve forwardFriction{};
  // Friction across the wheel (cornering grip).
  WheelFrictionCurve sidewaysFriction = WheelFrictionCurve::sideways();

  // Wheel speed in revolutions per minute; positive while rolling forward.
  float rpm() const { return rpm_; }
  // Whether the wheel touched the ground in the last physics step.
  bool isGrounded() const { return grounded_; }
  // Load on the tyre in newtons in the last physics step.
  float load() const { return load_; }
  // World position and rotation of the wheel for its visual: the hub where the suspension
  // holds it, turned by the steer angle and rolled by the wheel's spin.
  void getWorldPose(glm::vec3& position, glm::quat& rotation) const;

  // Describes the wheel to the physics world when the collider joins.
  void describe(ColliderShape& out) const override;

 private:
  friend class WheelModel;
  friend class BulletWorld;
  bool grounded_ = false;
  float rpm_ = 0.f;
  float load_ = 0.f;
  float extension_ = -1.f;  // suspension extension in m; negative until the first step
  float spin_ = 0.f;        // rolled angle in radians
  glm::vec3 mount_{0.f};    // top of the travel in the body object's own space
  glm::vec3 contactPoint_{0.f};
  glm::vec3 contactNormal_{0.f, 1.f, 0.f};
};

}  // namespace rwd
