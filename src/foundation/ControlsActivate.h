#pragma once
#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjectRef.h"

namespace game {

// The holder of the driving-controls group, published when the level scene starts.
class ControlsActivate : public rwd::Behaviour {
 public:
  // The object that carries the live driving-controls holder (reach it with
  // getComponent<ControlsActivate>()); empty outside a level.
  inline static rwd::ObjectRef instance;

  // Scene value "controlbtn": the group of every on-screen driving control of the level.
  rwd::ObjectRef controlbtn;

  // When the level scene starts: hides the controls group and publishes this holder.
  void onStart() override;
  // Shows or hides the controls group of the live holder; does nothing outside a level.
  static void showControls(bool on);
  // The controls group of the live holder; null outside a level or when the scene names none.
  static rwd::SceneObject* controls();
};

}  // namespace game
