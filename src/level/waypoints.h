#pragma once
#include "platform/scene/Behaviour.h"

// The landing intro's scripted flight that carries the aircraft from "w1" to "w4".
// Its static members are shared game state: they live for the whole process and keep their
// values across scene changes; resetSharedState() puts them back to the values below.
class waypoints : public rwd::Behaviour {
 public:
  // The aircraft has landed and taxiing runs: gravity on, clock running, driving controls allowed.
  inline static bool islanded = false;
  // The approach has passed its second waypoint; the camera starts to close in.
  inline static bool camerachange = false;
  // The approach has passed its first waypoint; nothing reads it.
  inline static bool cam8 = false;
  // The approach is on its final leg; nothing reads it.
  inline static bool tyrestraight = false;
};
