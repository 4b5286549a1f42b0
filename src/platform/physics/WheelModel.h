#pragma once
#include <glm/vec3.hpp>
#include <vector>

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

 private:
  struct Contact;
  struct Tyre;
  struct Frame;
  // Casts each wheel's ray, records where it touches and its suspension extension; returns
  // how many wheels touch ground.
  static int castWheels(BulletWorld& world, BodySlot& slot, const Frame& f, std::vector<Contact>& contacts);
  // Pushes the body up on each grounded wheel (and the ground down, when it moves).
  static void applySuspension(BodySlot& slot, const Frame& f, const std::vector<Contact>& contacts, int grounded, float dt);
  // Drives each loaded tyre and sets the limits of its rolling and side resistance.
  static void driveTyres(BodySlot& slot, const Frame& f, const std::vector<Contact>& contacts, std::vector<Tyre>& tyres,
                         float dt);
  // Spends those limits on stopping each contact's rolling and sideways slip.
  static void solveTyres(const Frame& f, const std::vector<Contact>& contacts, std::vector<Tyre>& tyres);
};

}  // namespace rwd
