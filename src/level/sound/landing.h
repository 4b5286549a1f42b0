#pragma once
#include "platform/scene/Behaviour.h"
#include "platform/time/Routine.h"

namespace game {

// The landing sound: the sound source on this object is cut off 15 s after the scene starts, or
// earlier in the first frame in which the landing intro ends.
class landing : public rwd::Behaviour {
 public:
  // Seconds of game time after the scene start at which the sound is stopped at the latest.
  static constexpr float kCutOff = 15.f;

  // When the scene starts: schedules the cut-off.
  void onStart() override;
  // Every frame, among the consumers of the skip pulse: stops the sound while it is raised.
  void onFrame() override;

 private:
  // Delayed routine: stops the sound kCutOff seconds of game time after the scene start.
  rwd::Routine cutOff();
  // Stops the sound source on this object; does nothing when it has none or it is stopped.
  void stopSound();
};

}  // namespace game
