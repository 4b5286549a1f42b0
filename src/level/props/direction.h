#pragma once
#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjectRef.h"

namespace game {

// The pointer that turns smoothly toward the scene object named "target".
class direction : public rwd::Behaviour {
 public:
  // Fraction of the remaining turn closed per second.
  static constexpr float kTurnRate = 5.f;

  // The object it points at: "target", found when the scene starts.
  rwd::ObjectRef Player1;

  // When the scene starts: finds "target".
  void onStart() override;
  // Every frame: one step of turning toward the target.
  void onFrame() override;
  // One step of turning toward Player1: a normalised blend toward the look rotation by
  // 5 x frame time, clamped to 1, so it never overshoots.
  void SmoothLookAt();
};

}  // namespace game
