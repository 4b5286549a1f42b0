/*
 * Silences the object's sound through stopSound, reached from a timed routine and from the skip
 * flag polled each frame, so whichever comes first ends it.
 */
#include "level/sound/landing.h"

#include "level/controller/JControlledCar.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/SceneObject.h"

namespace game {

rwd::Routine landing::cutOff() {
  co_await rwd::WaitSeconds{kCutOff};
  stopSound();
}

void landing::stopSound() {
  if (auto* source = object().getComponent<rwd::AudioSource>()) source->stop();
}

void landing::onStart() { startRoutine(cutOff()); }

void landing::onFrame() {
  if (JControlledCar::skip) stopSound();
}

}  // namespace game
