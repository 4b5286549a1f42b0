#pragma once
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjectRef.h"

namespace game {

// The landing intro's scripted flight that carries the aircraft from "w1" to "w4".
class waypoints : public rwd::Behaviour {
 public:
  // The scene's points of the approach, in flying order (declared as the class's scene needs).
  static constexpr const char* kPoints[4] = {"w1", "w2", "w3", "w4"};
  // The aircraft has landed and taxiing runs: gravity on, clock running, driving controls allowed.
  inline static bool islanded = false;
  // The approach has passed its second waypoint; the camera starts to close in.
  inline static bool camerachange = false;
  // The approach has passed its first waypoint; nothing reads it.
  inline static bool cam8 = false;
  // The approach is on its final leg; nothing reads it.
  inline static bool tyrestraight = false;

  // Flight speed on the legs up to "w3", in units per second.
  static constexpr float kApproachSpeed = 45.f;
  // Flight speed on the last leg from "w3" to "w4", in units per second.
  static constexpr float kFinalSpeed = 150.f / 7.f;

  // Scene value: the path; entries 0 to 3 are replaced by "w1" to "w4" when the scene starts.
  std::vector<rwd::ObjectRef> waypoints1;
  // Scene value: a point counts as reached within this distance.
  float waypointRadius = 1.f;
  // The speed of this frame, rewritten every frame.
  float speed = 0.f;
  // Index of the point being flown to.
  int targetwaypoint = 0;

  // When the scene starts: takes "w1" to "w4" as the path and lowers the landing flags.
  void onStart() override;
  // Every frame, first of the level's behaviours: one step of the flight; raises the skip pulse on
  // arrival at "w4".
  void onFrame() override;

 private:
  // A missing path point has been reported once.
  bool warned_ = false;
};

}  // namespace game
