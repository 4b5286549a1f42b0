#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjectRef.h"

// The level controller: reads the level number, lays out the level overlay, turns the pedals into
// drag and decides when the level is won or lost.
// Its static members are shared game state: they live for the whole process and keep their
// values across scene changes; resetSharedState() puts them back to the values below.
class JControlledCar : public rwd::Behaviour {
 public:
  // Number of the level being played (1 to 10); kept after the level ends so the result screens can
  // replay it or go on.
  inline static int currentlevel = 0;
  // True every frame in which the aircraft stands parked in its bay; the result scene follows 7 s
  // later.
  inline static bool levelcomplete = false;
  // Set when an obstacle is hit; nothing reads it.
  inline static bool levelfail = false;
  // Cleared on creation and never set; every reader treats it as false.
  inline static bool lvlcomplete = false;
  // One-frame pulse: the landing intro ends now (skipped or completed); the level controller clears
  // it.
  inline static bool skip = false;
  // Cleared by the pause panel on resume; nothing reads it.
  inline static bool gamepause = false;
  // True once the driving controls are shown; nothing reads it.
  inline static bool disableLoadDrag = false;
  // The level clock in whole seconds, negated; its absolute value is the time the star rating
  // judges.
  inline static float timeseconds = 0.f;
  // The help panel "helpPop" of level 1; empty or stale (so missing) in the other levels.
  inline static rwd::ObjectRef HelpPop;
  // Camera view mode: 1 intro, 2 cockpit, 3 low follow (and circling), 4 high follow.
  inline static int camview = 0;
  // World position of the aircraft's cockpit point "Driverposition", updated every frame.
  inline static glm::vec3 drivepos{0.f};
  // The aircraft's orientation, updated every frame; starts as the all-zero quaternion, not the
  // identity.
  inline static glm::quat driverrotation{0.f, 0.f, 0.f, 0.f};
};
