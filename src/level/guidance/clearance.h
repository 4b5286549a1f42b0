#pragma once
#include <string>

#include <vector>

#include "level/guidance/ClearanceSensor.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjectRef.h"

namespace game {

// The wingtip clearance sensors, on while guidance is (settings::kGuidance, read when the level
// starts): every physics step the aircraft's sensor rays look for obstacles; while one is within
// range an indicator at that side of the screen glows amber, then red, and a beep repeats faster
// and higher the nearer it is. Quiet during the intro, under the pause panel and once parked.
class clearance : public rwd::Behaviour {
 public:
  // Scene values: the beep's sound and the pictures of the side and the front / rear indicators.
  std::string beep = "sensorbeep";
  std::string sideImage = "sensorside";
  std::string endImage = "sensorend";

  // The last measurement, by side (ClearanceSensor::kRange when clear).
  ClearanceSensor::Reading reading{};
  // Beeps played since the level started.
  int beeps = 0;

  // Reads the setting; off, the sensors stay quiet for the whole level.
  void onStart() override;
  // Measures from the aircraft's pose while the sensors are live and an obstacle stands near
  // enough to be reached (clear otherwise, without a ray).
  void onPhysicsStep() override;
  // Beeps at the rate of the nearest reading.
  void onFrame() override;
  // Draws the indicators.
  void onGui() override;

  // Seconds from one beep to the next for the nearest distance; 0 when clear.
  static float beepInterval(float distance);
  // Pitch of a beep for the nearest distance (1 at the edge of the range, rising nearer).
  static float beepPitch(float distance);

 private:
  bool live() const;
  // True when an obstacle's origin stands within reach_ of the aircraft's (the list of
  // obstacles is looked up afresh every kRefreshSteps steps, so one put down later is found).
  bool obstacleNear(const rwd::SceneObject& aircraft);
  static constexpr int kRefreshSteps = 25;
  // How far an obstacle's origin may stand from its nearest part: the largest obstacles are
  // parked aircraft.
  static constexpr float kObstacleReach = 30.f;
  ClearanceSensor sensor_;
  rwd::ObjectRef aircraft_;
  std::vector<rwd::ObjectRef> obstacles_;
  int refreshIn_ = 0;
  float reach_ = 0.f;
  double nextBeep_ = 0.0;
};

}  // namespace game
