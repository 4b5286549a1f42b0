#pragma once
#include "platform/scene/Behaviour.h"

// The standby sound of a level: the sound source on the same object starts 12 s after the
// scene starts and again from its beginning in every frame in which the landing intro ends.
class standby : public rwd::Behaviour {
 public:
  // Seconds of game time after the scene start at which the sound first plays.
  static constexpr float kFirstPlay = 12.f;

  // When the scene starts: schedules the sound source on this object.
  void onStart() override;
  // Every frame, among the consumers of the skip pulse: restarts the sound while it is raised.
  void onFrame() override;
};
