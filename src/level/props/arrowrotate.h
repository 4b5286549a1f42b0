#pragma once
#include "platform/scene/Behaviour.h"

namespace game {

// A spinning marker arrow: turns a fixed 5 degrees about its own y axis every frame, so its speed
// follows the frame rate.
class arrowrotate : public rwd::Behaviour {
 public:
  // Degrees turned per frame.
  static constexpr float kDegreesPerFrame = 5.f;

  // Every frame: turns the object by 5 degrees about its own y axis.
  void onFrame() override;
};

}  // namespace game
