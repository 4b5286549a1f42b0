#pragma once
#include <glm/vec3.hpp>

namespace rwd {

class BulletWorld;
struct BodySlot;

// The tyre and suspension model of the wheel colliders, on ray casts. Before each Bullet
// step it casts every wheel's ray and gives the body the suspension, drive, brake, rolling
// and sideways impulses; after the step it works out wheel speed and spin. Stable at 0.02 s:
// every impulse is limited so that it can stop, but never reverse, the motion it resists.
class WheelModel {
 public:
  // Rolling resistance as a fraction of the wheel load.
  static constexpr float kRollingResistance = 0.015f;
  // Below this ground speed (m/s) a wheel without motor torque holds the body still.
  static constexpr float kHoldSpeed = 0.2f;
  // Strongest holding force of a parked wheel as a fraction of its load (holds ~16°).
  static constexpr float kHoldFriction = 0.3f;

  // Casts the rays of the body's wheels and applies their impulses; the physics world calls
  // it for each body with wheels before the Bullet step, after forces and drag are applied.
  static void beforeStep(BulletWorld& world, BodySlot& body, float dt);
  // Updates rpm and spin of the body's wheels from its new motion, after the Bullet step.
  static void afterStep(BodySlot& body, float dt);
};

}  // namespace rwd
