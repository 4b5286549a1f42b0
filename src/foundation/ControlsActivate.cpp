/*
 * Publishes the scene object that holds the driving controls, so static callers can show or hide
 * them without a reference of their own.
 */
#include "foundation/ControlsActivate.h"

#include "platform/scene/SceneObject.h"

namespace game {

void ControlsActivate::onStart() {
  if (controlbtn) controlbtn->setActive(false);
  instance = &object();
}

rwd::SceneObject* ControlsActivate::controls() {
  rwd::SceneObject* holder = instance.get();
  if (!holder) return nullptr;
  auto* self = holder->getComponent<ControlsActivate>();
  // A holder without a controls group also gives null, which showControls() skips.
  return self ? self->controlbtn.get() : nullptr;
}

void ControlsActivate::showControls(bool on) {
  if (rwd::SceneObject* group = controls()) group->setActive(on);
}

}  // namespace game
