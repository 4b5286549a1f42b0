#pragma once
#include "platform/scene/Behaviour.h"

namespace game {

// The standby sound of a level, the engine idling: the sound source on the same object starts
// 12 s after the scene starts and again from its beginning in every frame in which the landing
// intro ends. Its pitch and volume follow the accelerate pedal: held, the engine note rises to
// kThrottlePitch and kThrottleVolume times the source's own volume; let go, it falls back to idle.
class standby : public rwd::Behaviour {
 public:
  // Seconds of game time after the scene start at which the sound first plays.
  static constexpr float kFirstPlay = 12.f;
  // Pitch (playback rate) and volume share of the engine note with the pedal held down.
  static constexpr float kThrottlePitch = 1.35f;
  static constexpr float kThrottleVolume = 1.5f;
  // Seconds in which the note covers about two thirds of the way to where the pedal asks for.
  static constexpr float kThrottleLag = 0.35f;

  // How far the engine is opened up, 0 idle to 1 full throttle (follows the pedal with a lag).
  float throttle = 0.f;

  // When the scene starts: schedules the sound source on this object.
  void onStart() override;
  // Every frame, among the consumers of the skip pulse: restarts the sound while it is raised,
  // and lets the engine note follow the accelerate pedal.
  void onFrame() override;

 private:
  float idleVolume_ = 1.f;  // the source's own volume, at idle
};

}  // namespace game
