/*
 * Places a guidance board at the bay when the level starts, then each frame converts the
 * aircraft's check points into a GuideBoard reading and switches the board's parts to match. The
 * start must find the bay and create the board, or the component disables itself. The last state
 * applied is remembered, so parts are touched only when something visible changes. After the level
 * is complete, the camera's position also decides whether the board is active.
 */
#include "level/guidance/standguide.h"

#include <cmath>

#include <algorithm>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>

#include "level/controller/JControlledCar.h"
#include "level/parking/backcheck.h"
#include "level/parking/frontcheck.h"
#include "platform/log/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Scenes.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/Settings.h"

namespace game {

namespace {

// A volume's centre and its half-extents across (x) and along (z) the bay, in world units.
bool volumeOf(rwd::SceneObject* o, glm::vec3& centre, float& halfAcross, float& halfAlong) {
  if (!o) return false;
  // Without a box collider the object's own origin serves as the centre and both half-extents come
  // out as zero.
  const auto* box = o->getComponent<rwd::BoxCollider>();
  const glm::vec3 size = box ? box->size() : glm::vec3(0.f);
  centre = o->transformPoint(box ? box->center() : glm::vec3(0.f));
  const glm::mat4 m = o->worldMatrix();
  // The length of each matrix column is the world scale on that axis, whatever the rotation. A box
  // 4 long with a z scale of 2.5 has a halfAlong of 5.
  const glm::vec3 s(glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2])));
  halfAcross = 0.5f * std::fabs(size.x * s.x);
  halfAlong = 0.5f * std::fabs(size.z * s.z);
  return true;
}

}  // namespace

bool standguide::findBay(GuideBoard::Bay& out) const {
  glm::vec3 f{0.f}, b{0.f};
  float fw = 0.f, fl = 0.f, bw = 0.f, bl = 0.f;
  if (!volumeOf(scene().findWithTag("Front"), f, fw, fl) || !volumeOf(scene().findWithTag("Back"), b, bw, bl)) return false;
  out.front = f;
  out.back = b;
  // One bay size serves both volumes, so the larger half-extent is taken.
  out.halfLength = std::max(fl, bl);
  out.halfWidth = std::max(fw, bw);
  return true;
}

void standguide::onStart() {
  reading = {};
  namespace st = rwd::settings;
  if (st::readInt(*engine().store, st::kGuidance, st::kGuidanceDefault, 0, 1) == 0) {
    setEnabled(false);
    return;
  }
  if (!findBay(bay_)) {
    rwd::Log::info("Guidance board: no \"Front\" and \"Back\" bay volumes in this level");
    setEnabled(false);
    return;
  }
  const glm::vec2 u = GuideBoard::axis(bay_);
  // The board's face (its +z) looks back down the bay at the arriving aircraft.
  const glm::quat facing = glm::angleAxis(std::atan2(-u.x, -u.y), glm::vec3(0.f, 1.f, 0.f));
  glm::vec3 at = GuideBoard::standPoint(bay_, beyond);
  // standPoint returns the front volume's height; zero puts the board at ground level instead.
  at.y = 0.f;
  rwd::SceneObject* b = scenes().instantiate(board, at, facing);
  if (!b) {
    setEnabled(false);
    return;
  }
  board_ = b;
  b->setLocalScale(glm::vec3(scale));
  left_ = b->findChild("arrowleft");
  right_ = b->findChild("arrowright");
  bar_ = b->findChild("bar");
  stop_ = b->findChild("stop");
  lamp_ = b->findChild("lamp");
  shown_ = GuideBoard::Show::Closing;  // anything but Off, so the first light() darkens it all
  light(reading);
}

void standguide::onFrame() {
  if (!nose_) nose_ = scenes().find("frontcheck");
  if (!tail_) tail_ = scenes().find("backcheck");
  // A check point not yet found is looked up again next frame; until both exist, the default
  // reading, Off, keeps the board dark.
  if (!nose_ || !tail_) {
    light({});
    return;
  }
  // STOP needs both flags at once; the nose or the tail alone is not enough.
  reading = GuideBoard::read(bay_, nose_->position(), tail_->position(), frontcheck::isfront && backcheck::isback);
  light(reading);
  awayFromBehind();
}

void standguide::awayFromBehind() {
  rwd::SceneObject* b = board_.get();
  if (!b) return;
  bool show = true;
  if (JControlledCar::levelcomplete) {
    if (rwd::Camera* camera = rwd::Camera::main(scenes())) {
      const glm::vec3 face = b->rotation() * glm::vec3(0.f, 0.f, 1.f);
      // A positive dot product means the camera is on the side the face looks towards. With no
      // main camera the board stays shown.
      show = glm::dot(camera->object().position() - b->position(), face) >= 0.f;
    }
  }
  if (b->activeSelf() != show) b->setActive(show);
}

void standguide::light(const GuideBoard::Reading& r) {
  using Show = GuideBoard::Show;
  // The bar also stays lit beside an arrow; only Off and Stop force it to zero.
  const float bar = r.show == Show::Off || r.show == Show::Stop ? 0.f : r.bar;
  // The comparison is with the last applied length, so slow creeping still adds up to an update. A
  // step of 0.001 is 2 cm of the 20 m bar range.
  if (r.show == shown_ && std::fabs(bar - shownBar_) < 1e-3f) return;
  shown_ = r.show;
  shownBar_ = bar;
  auto set = [](const rwd::ObjectRef& ref, bool on) {
    if (rwd::SceneObject* o = ref.get()) o->setActive(on);
  };
  set(lamp_, r.show != Show::Off);
  set(left_, r.show == Show::Left);
  set(right_, r.show == Show::Right);
  set(stop_, r.show == Show::Stop);
  set(bar_, bar > 0.005f);
  // With 10 m to go the bar is at half height. At 0.005 or less, the last 10 cm, it is hidden and
  // its scale is left alone.
  if (rwd::SceneObject* o = bar_.get(); o && bar > 0.005f) o->setLocalScale(glm::vec3(1.f, bar, 1.f));
}

}  // namespace game
