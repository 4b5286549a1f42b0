/*
 * Measures clearance in the physics step and turns the result into beeps and screen-edge
 * indicators in the frame and GUI calls. The three share only the reading array, which is set back
 * to kRange whenever sensing is not live or no obstacle is near, so old distances do not linger.
 * Aircraft bounds and ray layout are prepared on the first step that finds the aircraft, not at
 * the start.
 */
#include "level/guidance/clearance.h"

#include <algorithm>
#include <glm/vec4.hpp>

#include "level/controller/JControlledCar.h"
#include "level/controls/steerworking.h"
#include "platform/audio/Audio.h"
#include "platform/overlay/Gui.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Scenes.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/Settings.h"

namespace game {

namespace {

using Sensor = ClearanceSensor;

const glm::vec4 kAmber{1.f, 0.6f, 0.f, 1.f};
const glm::vec4 kRed{1.f, 0.12f, 0.06f, 1.f};

}  // namespace

// At 3.5 m the gap is 0.15 + 0.55 * 1.5 / 3 = 0.425 s. It shortens to 0.15 s at 2 m, then drops to
// a constant 0.1 s in the red range.
float clearance::beepInterval(float distance) {
  if (distance >= Sensor::kRange) return 0.f;
  if (distance < Sensor::kRedRange) return 0.1f;
  return 0.15f + 0.55f * (distance - Sensor::kRedRange) / (Sensor::kRange - Sensor::kRedRange);
}

// Half the range, 2.5 m, gives 1.25; contact gives 1.5.
float clearance::beepPitch(float distance) {
  const float t = 1.f - std::clamp(distance / Sensor::kRange, 0.f, 1.f);
  return 1.f + 0.5f * t;
}

void clearance::onStart() {
  // Cleared before the setting is read, so the reading is also clear when the component is
  // switched off.
  reading.fill(Sensor::kRange);
  beeps = 0;
  nextBeep_ = 0.0;
  namespace st = rwd::settings;
  if (st::readInt(*engine().store, st::kGuidance, st::kGuidanceDefault, 0, 1) == 0) {
    setEnabled(false);
    return;
  }
  engine().audio->preload(beep);
}

bool clearance::live() const { return steerworking::onScreen() && !JControlledCar::gamepause && !JControlledCar::levelcomplete; }

void clearance::onPhysicsStep() {
  if (!aircraft_) {
    rwd::SceneObject* nose = scenes().find("frontcheck");
    rwd::SceneObject* a = nose ? nose->parent() : nullptr;
    Sensor::Bounds b;
    // aircraft_ is still unset here, so a failed lookup is tried again on the next step.
    if (!a || !Sensor::boundsOf(*a, b)) return;
    aircraft_ = a;
    sensor_.setBounds(b);
    // The factor is just over the square root of two, so the reach covers the corners of a square
    // around the aircraft. An extent of 10 m gives 14.2 + 5 + 30 = 49.2 m.
    const float extent = std::max({-b.min.x, b.max.x, -b.min.z, b.max.z});
    reach_ = extent * 1.42f + Sensor::kRange + kObstacleReach;
  }
  rwd::SceneObject* a = aircraft_.get();
  // Nothing is shown or heard while the sensors are not live, and no ray can reach an obstacle
  // that stands far off: the rays are cast only when they can matter.
  if (!live() || !obstacleNear(*a)) {
    reading.fill(Sensor::kRange);
    return;
  }
  reading = sensor_.measure(*engine().physics, *a, a->getComponent<rwd::RigidBody>());
}

bool clearance::obstacleNear(const rwd::SceneObject& aircraft) {
  // The counter starts at zero, so the first call builds the list. It only counts calls made while
  // live, since the caller tests live() first.
  if (--refreshIn_ <= 0) {
    refreshIn_ = kRefreshSteps;
    obstacles_.clear();
    for (const auto& o : scene().objects()) {
      const rwd::SceneObject* p = o->parent();
      // An obstacle directly under another one is left out, as its parent already stands for it.
      if (o->name() == "obstacle" && !(p && p->name() == "obstacle")) obstacles_.push_back(o.get());
    }
  }
  const glm::vec3 at = aircraft.position();
  for (const rwd::ObjectRef& r : obstacles_) {
    const rwd::SceneObject* o = r.get();
    if (!o || !o->activeInHierarchy()) continue;
    const glm::vec3 d = o->position() - at;
    // Squared ground distances are compared, so height plays no part.
    if (d.x * d.x + d.z * d.z < reach_ * reach_) return true;
  }
  return false;
}

void clearance::onFrame() {
  const float d = Sensor::nearest(reading);
  const float every = beepInterval(d);
  const double now = time().timePrecise();
  if (!live() || every <= 0.f) {
    // Holding the next beep at the present time lets the first one sound at once when an obstacle
    // comes into range.
    nextBeep_ = now;
    return;
  }
  if (now < nextBeep_) return;
  rwd::Audio* audio = engine().audio;
  const int h = audio->play(beep, false, 0.7f);
  audio->adjust(h, 0.7f, beepPitch(d));
  ++beeps;
  // Counted from now rather than from the planned time, so a long frame is not followed by a burst
  // of beeps.
  nextBeep_ = now + every;
}

void clearance::onGui() {
  if (!live()) return;
  const float W = static_cast<float>(screen().width), H = static_cast<float>(screen().height);
  const float thick = std::max(8.f, H / 36.f);
  const glm::vec4 rects[Sensor::kSides] = {
      {0.f, H * 0.3f, thick, H * 0.4f},           // left edge
      {W - thick, H * 0.3f, thick, H * 0.4f},     // right edge
      {W * 0.375f, 0.f, W * 0.25f, thick},        // top edge: ahead
      {W * 0.375f, H - thick, W * 0.25f, thick},  // bottom edge: behind
  };
  // The rectangles follow the order of Sensor::Side, so indices 0 and 1 are the left and right
  // edges and take the side picture.
  for (int s = 0; s < Sensor::kSides; ++s) {
    const Sensor::Level l = Sensor::level(reading[static_cast<std::size_t>(s)]);
    if (l == Sensor::Level::Clear) continue;
    engine().gui->drawTexture(rects[s], s < 2 ? sideImage : endImage, l == Sensor::Level::Red ? kRed : kAmber);
  }
}

}  // namespace game
