#pragma once
#include "platform/scene/Behaviour.h"

namespace game {

// A display turntable prop: turns by fixed angles about its own z and y axes every frame.
class carRevolveAnim : public rwd::Behaviour {
 public:
  // Scene value: degrees per frame about the object's own z axis.
  float z = 0.f;
  // Scene value: degrees per frame about the object's own y axis.
  float y = 0.f;

  // Every frame: turns by the Euler angles (0, y, z) in the object's own frame.
  void onFrame() override;
};

}  // namespace game
