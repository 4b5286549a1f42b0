#pragma once
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "autopilot/pilot/PathPlanner.h"

namespace rwd {
struct Engine;
class SceneObject;
}  // namespace rwd
namespace game {
class steerworking;
}  // namespace game

// Plays a level as a player would, through the on-screen controls only: a tap skips the landing,
// then fingers hold the accelerate and brake pedals and turn the steering wheel by dragging round
// its centre (and swipe the gear lever, to back away when stuck). What it goes by is what the
// player sees: the aircraft's pose, the paved field and what stands on it, and the bay. The route
// comes from PathPlanner; a pure-pursuit steering law follows it and the pedals hold a speed that
// drops for sharp bends and for the run into the bay. Moving vehicles are watched every frame
// where they are: short of a crossing of a vehicle's beat the aircraft slows and stands still
// while the vehicle is near the crossing or would get there before the aircraft is across, and
// it keeps a berth round wherever a vehicle is. Call step() after every frame. With
// RWD_AUTOPILOT_TRACE set in the environment it prints its state to stderr twice a second.
class Autopilot {
 public:
  enum class Outcome { Flying, Parked, Failed };

  // Seconds of game time before the autopilot gives up.
  float timeLimit = 150.f;

  // One frame: reads the scene, decides and queues this frame's fingers for the next frame.
  void step(std::int64_t frame, rwd::Engine& e);

  Outcome outcome() const { return outcome_; }
  bool done() const { return outcome_ != Outcome::Flying; }
  // Why it failed, with where the aircraft ended; empty while flying or once parked.
  const std::string& why() const { return why_; }
  // The level clock when the aircraft parked (JControlledCar.timeseconds: negative seconds taken).
  float ratedTime() const { return ratedTime_; }
  // The planned route, for messages and tests.
  const std::vector<glm::vec2>& route() const { return route_; }
  // How often it backed away from a stop with the gear lever.
  int reversals() const { return reversals_; }
  // Where the aircraft was at the last frame, on the ground (x, z).
  glm::vec2 position() const { return position_; }

 private:
  enum class Phase { Skip, Landing, Plan, Drive, Reverse, Settle };
  enum Finger { kTap = 0, kAccelerate = 1, kWheel = 2, kBrake = 3, kLever = 4 };

  void fail(const std::string& what);
  // One frame on the route; `plane` is the aircraft found this frame.
  void drive(rwd::Engine& e, rwd::SceneObject* plane, glm::vec2 heading, float speed);
  void pedals(rwd::Engine& e, bool accelerate, bool brake);
  // Turns the wheel to `angle` degrees (positive left) with the wheel finger.
  void steer(rwd::Engine& e, float angle);
  // Step `k` (0 to 3) of a swipe of the gear lever to reverse or forward.
  void swipeLever(rwd::Engine& e, bool reverse, int k);
  // Reads the field again and plans from where the aircraft stands; `when` prefixes a failure.
  void replan(rwd::Engine& e, rwd::SceneObject& plane, const std::string& when);
  bool readBay(rwd::Engine& e, std::string& error);
  rwd::SceneObject* aircraft(rwd::Engine& e) const;
  // Watches the moving vehicles: where each is now, how fast and which way it goes.
  void watchVehicles(float dt);
  // Where to stand and wait, as the distance along the route ahead: before the route crosses a
  // vehicle's beat while the vehicle is near the crossing or coming, or before the route comes
  // near where a vehicle is. Negative when the way is clear; names the vehicle's position in `who`.
  float giveWay(float speed, std::string& who) const;

  Outcome outcome_ = Outcome::Flying;
  Phase phase_ = Phase::Skip;
  std::string why_;
  float ratedTime_ = 0.f;
  std::int64_t phaseFrame_ = 0;
  std::int64_t frame_ = 0;

  PathPlanner planner_;
  PathPlanner::Bay bay_;
  std::vector<glm::vec2> route_;
  std::size_t along_ = 0;  // the route point nearest the aircraft
  glm::vec2 position_{0.f};
  std::vector<glm::vec2> trail_;  // the last frames' positions, oldest first
  float wheelbase_ = 3.2f;
  float steerStrength_ = 30.f;
  float wheelLimit_ = 80.f;
  glm::vec3 checkOffset_{0.f};  // the middle of the aircraft's nose and tail checks, in its own frame

  // Fingers as they are on the screen.
  bool accelerateDown_ = false, brakeDown_ = false, wheelDown_ = false;
  float wheelFingerAngle_ = 0.f;
  std::int64_t stuckSince_ = -1;
  int reversals_ = 0;
  int reverseStep_ = 0;
  int leverStep_ = -1;  // the swipe back to forward: -1 while still backing away
  int replans_ = 0;
  PathPlanner::Aircraft shape_;

  // A moving vehicle as seen from the cockpit.
  struct Seen {
    const rwd::SceneObject* object = nullptr;
    glm::vec2 position{0.f};
    glm::vec2 velocity{0.f};
    float topSpeed = 0.f;  // the fastest it has been seen to go
  };
  std::vector<Seen> seen_;
  std::int64_t waitedAt_ = -1000;
  game::steerworking* wheel_ = nullptr;  // the on-screen steering wheel  // the last frame it stood waiting for a vehicle
};
