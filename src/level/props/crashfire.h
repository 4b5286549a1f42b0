#pragma once
#include <array>

#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjectRef.h"

namespace game {

// The fire at a crash, from the moment it is lit: a flash that swells and fades in a third of a
// second, flames that flicker, and smoke that rises, grows and thins, puff after puff. Its
// children are found by name: "burst", "flame1" to "flame3", "smoke1" to "smoke4"; any of them
// may be missing.
class crashfire : public rwd::Behaviour {
 public:
  static constexpr float kBurstSeconds = 0.35f;  // the flash swells this long, then fades as long
  static constexpr float kBurstRadius = 6.f;     // metres at its widest
  static constexpr float kSmokeCycle = 1.2f;     // seconds from a puff's start to its end
  static constexpr float kSmokeRise = 7.f;       // metres a puff climbs

  void onStart() override;
  void onFrame() override;
  // What the effect looks like `t` seconds after it was lit (the frame loop's work, and tests').
  void show(float t);

 private:
  float litAt_ = 0.f;
  rwd::ObjectRef burst_;
  std::array<rwd::ObjectRef, 3> flames_;
  std::array<rwd::ObjectRef, 4> smoke_;
};

}  // namespace game
