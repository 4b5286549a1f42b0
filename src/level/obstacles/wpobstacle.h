#pragma once
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjectRef.h"

namespace game {

// A moving obstacle: carries its object along its own list of points at a constant speed,
// starting 5 s after the scene starts, once through or in a loop.
class wpobstacle : public rwd::Behaviour {
 public:
  // Seconds of game time after the scene start before the points are advanced.
  static constexpr float kStartDelay = 5.f;

  // Scene value: the obstacle's path, in order.
  std::vector<rwd::ObjectRef> waypoints;
  // Scene value: a point counts as reached within this distance.
  float waypointRadius = 1.f;
  // Scene value: after the last point start again at the first (true) or stop (false).
  bool loop = false;
  // Scene value: movement speed in units per second.
  float speed = 2.f;
  // Index of the point being moved to.
  int targetwaypoint = 0;
  // The start delay is over; points are advanced only from then on.
  bool isstart = false;

  // When the scene starts: schedules the end of the start delay.
  void onStart() override;
  // Every frame: advances to the next point when near, then steps toward the current one.
  void onFrame() override;

 private:
  // Delayed routine: ends the start delay after kStartDelay seconds of game time.
  rwd::Routine startDelay();
};

}  // namespace game
