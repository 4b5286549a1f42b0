#include "level/sound/standby.h"

#include "level/controller/JControlledCar.h"
#include "platform/audio/AudioSource.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"

void standby::onStart() {
  auto* source = object().getComponent<rwd::AudioSource>();
  if (!source) {
    rwd::Log::info("standby on \"" + object().name() + "\": no sound source");
    return;
  }
  source->playDelayed(kFirstPlay);
}

void standby::onFrame() {
  if (!JControlledCar::skip) return;
  if (auto* source = object().getComponent<rwd::AudioSource>()) source->play();
}
