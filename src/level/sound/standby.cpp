/*
 * Starts a sound after a delay and bends its pitch and volume with the accelerator flag. onStart
 * keeps the source's own volume as the base, and onFrame eases throttle between 0 and 1 and scales
 * from that base.
 */
#include "level/sound/standby.h"

#include <algorithm>
#include <cmath>

#include "level/controller/JControlledCar.h"
#include "level/controls/multitouch.h"
#include "platform/audio/AudioSource.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Clock.h"

namespace game {

void standby::onStart() {
  auto* source = object().getComponent<rwd::AudioSource>();
  if (!source) {
    rwd::Log::info("standby on \"" + object().name() + "\": no sound source");
    return;
  }
  idleVolume_ = source->volume;
  source->playDelayed(kFirstPlay);
}

void standby::onFrame() {
  auto* source = object().getComponent<rwd::AudioSource>();
  if (!source) return;
  if (JControlledCar::skip) source->play();
  const float dt = time().deltaTime();
  if (dt <= 0.f) return;  // paused: the note stays where it is
  const float target = multitouch::accelG ? 1.f : 0.f;
  const float before = throttle;
  // The exponential makes the easing independent of frame rate: two half-length frames close the
  // same share of the gap as one full frame.
  throttle += (target - throttle) * (1.f - std::exp(-dt / kThrottleLag));
  // Snapping to the target ends the endless approach, so the equality test below can skip further
  // updates.
  if (std::abs(target - throttle) < 1e-3f) throttle = target;
  if (throttle == before) return;
  source->setPitch(1.f + (kThrottlePitch - 1.f) * throttle);
  source->setVolume(std::min(1.f, idleVolume_ * (1.f + (kThrottleVolume - 1.f) * throttle)));
}

}  // namespace game
