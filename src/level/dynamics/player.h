#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjectRef.h"

namespace rwd {
class WheelCollider;
class RigidBody;
}  // namespace rwd

namespace game {

// The aircraft's ground dynamics: wheel torque, steering and a camera button of its own.
class player : public rwd::Behaviour {
 public:
  // The ground dynamics' own view number (1, 2, 3), shown as a label.
  inline static int camview = 1;
  // Position of "Driverpositionnew", copied every physics step; nothing else reads it.
  inline static glm::vec3 drivepos{0.f};
  // The aircraft's orientation, copied every physics step; starts all zero.
  inline static glm::quat driverrotation{0.f, 0.f, 0.f, 0.f};
  // Level number parsed from the scene name, for a debug line only.
  inline static int currentlevel = 0;

  // Throttle factor of a forward accelerating step (front wheels get it as a torque as it is).
  static constexpr float kForwardThrottle = 0.25f;
  // Throttle factor of a reverse accelerating step.
  static constexpr float kReverseThrottle = -0.1f;
  // Share of the throttle torque that each rear wheel gets.
  static constexpr float kRearShare = 0.5f;
  // Downforce in multiples of the physics gravity vector (not of the weight).
  static constexpr float kDownforce = 10.f;
  // How far the centre of mass is lowered when the scene starts, in the body's own units.
  static constexpr float kCentreDrop = 1.5f;
  // The tyres screech ("screech" sound) when the brake goes on, or the steering wheel goes over
  // to kScreechWheelAngle degrees or more, at kScreechSpeed m/s or faster; one screech at a time.
  static constexpr float kScreechSpeed = 5.f;
  static constexpr float kScreechWheelAngle = 60.f;
  static constexpr float kScreechVolume = 0.8f;

  // Scene value: the object carrying the front-left wheel collider (steers).
  rwd::ObjectRef frontleft;
  // Scene value: the object carrying the front-right wheel collider (steers).
  rwd::ObjectRef frontright;
  // Scene value: the object carrying the rear-left wheel collider.
  rwd::ObjectRef rearleft;
  // Scene value: the object carrying the rear-right wheel collider.
  rwd::ObjectRef rearright;
  // Scene value: gear ratio per gear, index 0 = first gear; at least one entry, none 0.
  std::vector<float> gearratio;
  // Index of the engaged gear.
  int currentgear = 0;
  // Scene value: engine torque, divided by the engaged ratio to give the drive torque.
  float engtorque = 250.f;
  // Scene value: engine speed at or above which the search for a higher gear runs.
  float maxengrpm = 3000.f;
  // Scene value: engine speed at or below which the search for a lower gear runs.
  float minengrpm = 1000.f;
  // Engine speed of the last physics step.
  float engrpm = 0.f;
  // Throttle factor of the last accelerating step.
  float accel = 0.f;
  // Gear found by the last downward search.
  int appropriategear = 0;
  // Copy of the accelerate pedal, refreshed every physics step.
  bool isaccelarate = false;
  // Copy of the brake pedal, refreshed every physics step.
  bool isbrake = false;
  // Reverse is engaged (the pedal controls' gear flag or the gear lever), refreshed every physics step.
  bool isreverse = false;
  // Copy of the steering wheel's angle, refreshed every physics step.
  float steeringangle = 0.f;
  // Scene value: front steer angle in degrees with the steering wheel at its limit.
  float steerstrength = 30.f;
  // Scene value: top speed in m/s, at which the drive lets up; 0 for none.
  float topspeed = 0.f;
  // Scene value: brake torque in N·m on every wheel while the brake pedal is held alone.
  float braketorque = 700.f;
  // Below this speed (m/s) a held brake or no pedal at all stands the aircraft still, turning
  // included.
  static constexpr float kStopSpeed = 0.3f;
  // Scene value: the steering wheel's limit in degrees, which maps to the full steer angle at
  // the normal steering feel.
  float maximumAngle = 80.f;
  // The player's steering feel (level/controls/SteerFeel.h) read when the scene starts: full
  // lock takes maximumAngle times this of the wheel.
  float steerScale = 1.f;
  // An object named "obstacle" was hit.
  bool levelfail = false;
  // An object named "Destination" was touched; the next physics step asks for "levelcomplete".
  bool levelcomplete = false;
  // Scene value: image of this behaviour's camera button; empty leaves the button out.
  std::string camsymbol;
  // Name of the running scene, refreshed every physics step.
  std::string levelname;

  // When the aircraft is created: lays out the pause button and hides the pause panel.
  void onCreate() override;
  // When the scene starts: lowers the rigid body's centre of mass.
  void onStart() override;
  // Every physics step: inputs, downforce, gear choice, wheel torque, steering, pose copies.
  void onPhysicsStep() override;
  // After a physics step, for a new contact: "obstacle" loses the level, "Destination" wins it.
  void onCollision(const rwd::Collision& c) override;
  // During the GUI pass: the camera button and the label with this behaviour's view number.
  void onGui() override;

  // Picks `currentgear` from the front-left wheel's speed; called by every physics step.
  void shiftgears();
  // The gear rule of shiftgears for a ratio table, the engaged gear, the engine speed and the
  // front-left wheel's speed: returns the gear to engage and leaves the last downward search's
  // result in `appropriate`.
  static int chooseGear(const std::vector<float>& ratios, int current, float engineRpm, float wheelRpm, float maxRpm,
                        float minRpm, int& appropriate);
  // Pause-button handling for the held primary pointer at `position` (screen pixels); called by
  // every physics step while the pointer is held.
  void MovementControl(glm::vec2 position);
  // The front wheels' steer angle in degrees for a steering-wheel angle (the keys turn the
  // on-screen wheel too); positive steers right.
  float frontSteerAngle(float wheelAngle) const;

 private:
  // The screech's sound handle (0 before the first) and whether the last step skidded.
  int screech_ = 0;
  bool skidding_ = false;
  // The wheel collider on a referenced object, or null.
  rwd::WheelCollider* wheel(const rwd::ObjectRef& ref) const;
  // Stops the body where it is, turning included.
  static void standStill(rwd::RigidBody& body);
  // The ratio of a gear; 1 for a missing gear or a ratio of 0.
  float ratio(int gear) const;

  // The pause button "pause", found on creation.
  rwd::ObjectRef pausesymbol_;
  // The pause panel "pausescreen", found on creation.
  rwd::ObjectRef pausebg_;
};

}  // namespace game
