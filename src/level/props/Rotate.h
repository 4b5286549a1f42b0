#pragma once
#include "platform/scene/Behaviour.h"

namespace game {

// A slowly turning prop: 30 degrees per second about its own y axis at any frame rate.
class Rotate : public rwd::Behaviour {
 public:
  // Degrees turned per second.
  static constexpr float kDegreesPerSecond = 30.f;

  // Every frame: turns the object by 30 x frame time degrees about its own y axis.
  void onFrame() override;
};

}  // namespace game
