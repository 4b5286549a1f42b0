#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/scene/Behaviour.h"

// The aircraft's ground dynamics: wheel torque, steering and a camera button of its own.
// Its static members are shared game state: they live for the whole process and keep their
// values across scene changes; resetSharedState() puts them back to the values below.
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
};
