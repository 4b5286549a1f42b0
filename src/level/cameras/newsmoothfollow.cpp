#include "foundation/Content.h"
#include "foundation/PlayerChoices.h"
#include "level/cameras/newsmoothfollow.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "foundation/ControlsActivate.h"
#include "level/controller/JControlledCar.h"
#include "level/intro/waypoints.h"
#include "platform/input/Screen.h"
#include "platform/log/Log.h"
#include "platform/overlay/Gui.h"
#include "platform/overlay/ScreenWidget.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Scenes.h"
#include "platform/time/Clock.h"
#include "platform/tween/Tweens.h"

namespace game {

namespace {

constexpr float kPi = 3.14159265358979f;

float clamp01(float t) { return std::clamp(t, 0.f, 1.f); }

// The shorter way round, as a camera operator would swing.
float lerpAngle(float from, float to, float t) {
  float d = std::fmod(to - from, 360.f);
  if (d < 0.f) d += 360.f;
  if (d > 180.f) d -= 360.f;
  return from + d * clamp01(t);
}

// The rotation whose -Z looks along `dir` with world up as up; false when `dir` is degenerate or
// straight up or down (no heading to keep).
bool lookRotation(const glm::vec3& dir, glm::quat& out) {
  const float len = glm::length(dir);
  if (!(len > 1e-5f)) return false;
  const glm::vec3 f = dir / len;
  if (std::fabs(f.y) > 0.9999f) return false;
  out = glm::quatLookAtRH(f, glm::vec3(0.f, 1.f, 0.f));
  return true;
}

glm::quat nlerp(glm::quat a, const glm::quat& b, float t) {
  if (glm::dot(a, b) < 0.f) a = -a;
  const float u = clamp01(t);
  return glm::normalize(glm::quat(a.w + (b.w - a.w) * u, a.x + (b.x - a.x) * u, a.y + (b.y - a.y) * u, a.z + (b.z - a.z) * u));
}

}  // namespace

float newsmoothfollow::headingOf(const glm::vec3& d) { return std::atan2(-d.x, -d.z) * 180.f / kPi; }

std::string newsmoothfollow::clockText(int rounded, int& minutes, int& seconds) {
  seconds = std::abs(rounded % 60);
  minutes = std::abs(rounded / 60);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d:%02d", minutes, seconds);
  return buf;
}

bool newsmoothfollow::inOvertime() const { return countDownSeconds > 0 && roundedRestSeconds < 0; }

rwd::Camera* newsmoothfollow::camera() const { return object().getComponent<rwd::Camera>(); }

void newsmoothfollow::setFieldOfView(float degrees) {
  if (rwd::Camera* c = camera()) c->setFieldOfView(degrees);
}

void newsmoothfollow::showOverlay(bool on) {
  rwd::SceneObject* o = drivertex.get();
  if (!o) return;
  if (auto* w = o->getComponent<rwd::ScreenWidget>()) {
    w->setShown(on);
  } else {
    o->setActive(on);
  }
}

rwd::ScreenWidget* newsmoothfollow::helpPop() const {
  rwd::SceneObject* o = JControlledCar::HelpPop.get();
  return rwd::widgetOf(o);
}

void newsmoothfollow::ResetTimer() { startTime = time().time(); }

bool newsmoothfollow::ViewingPosCheck(const glm::vec3& checkPos) {
  newPos = checkPos;
  return true;
}

void newsmoothfollow::onCreate() {
  const int W = screen().width;
  const int H = screen().height;
  const std::string& sceneName = scenes().activeName();
  rwd::Log::info("CURRENT" + sceneName);
  rwd::Log::info("lname" + (sceneName.size() > 5 ? sceneName.substr(5) : std::string()));
  ResetTimer();

  drivertex = scenes().findIncludingHidden(kCockpitName);
  if (rwd::SceneObject* o = drivertex.get()) {
    if (auto* w = o->getComponent<rwd::ScreenWidget>()) w->setInset(0.f, 0.f, static_cast<float>(W), static_cast<float>(H));
  }
  showOverlay(false);

  playerpos = scenes().findIncludingHidden(kSpawnName);
  const std::string fallback = Content::current().defaultAircraft;
  selectedtruck = Content::current().aircraftFlown(PlayerChoices::selectedbike);
  rwd::Log::info("truck" + selectedtruck);

  glm::vec3 spawn(0.f);
  glm::quat spawnRot(1.f, 0.f, 0.f, 0.f);
  if (rwd::SceneObject* p = playerpos.get()) {
    spawn = p->position();
    spawnRot = p->rotation();
  } else {
    rwd::Log::info("newsmoothfollow: no spawn point \"Playerpos\" in scene \"" + sceneName +
                   "\"; the aircraft starts at the origin");
  }
  rwd::SceneObject* made = scenes().instantiate(selectedtruck, spawn, spawnRot);
  if (!made && selectedtruck != fallback) {
    // A level without its aircraft cannot be played at all: fly the default one instead. The
    // scene was refused at load if the default itself cannot be built.
    rwd::Log::error("newsmoothfollow: the aircraft \"" + selectedtruck + "\" could not be created; flying \"" + fallback +
                    "\" instead");
    selectedtruck = fallback;
    made = scenes().instantiate(selectedtruck, spawn, spawnRot);
  }
  if (!made) {
    rwd::Log::error("newsmoothfollow: the aircraft \"" + selectedtruck + "\" could not be created; the level cannot be played");
    return;
  }
  truck = made;
  rwd::SceneObject* chased = made->name() == "truck" ? made : made->findChild("truck");
  if (!chased) chased = scenes().findIncludingHidden("truck");
  Player1 = chased;
  if (!chased) rwd::Log::info("newsmoothfollow: the aircraft \"" + selectedtruck + "\" has no object \"truck\" to follow");
  myFont = "ALLSTAR4_2";
  angle = kFollowAngle;
  rwd::SceneObject* cockpit = made->findChild("Driverposition");
  Driverobj = cockpit ? cockpit : scenes().findIncludingHidden("Driverposition");
}

void newsmoothfollow::onFrame() {
  const float dt = time().deltaTime();
  camviewvalue = JControlledCar::camview;
  if (JControlledCar::skip) {
    ControlsActivate::showControls(true);
    if (rwd::ScreenWidget* help = helpPop()) {
      engine().tweens->fade(*help, 1.f, {1.f, 0.2f, rwd::Easing::EaseInCubic});
      startRoutine(waitToRemoveHelp());
    }
    waypoints::islanded = true;
    ResetTimer();
    showbtns = true;
    JControlledCar::camview = 4;
    smooth1 = 6.f;
  } else {
    smooth1 = kIntroLookSpeed;
  }
  // While paused no game time passes and the camera stays exactly where it is: the follow step
  // would re-derive its heading from its own turn every frame and creep by rounding.
  if (dt <= 0.f) return;

  if (camviewvalue == 1 || camviewvalue == 2) resetFollow();
  if (camviewvalue == 1) {
    camview1 = glm::vec3(100.f * dt, 10.f, -60.f);
    relCameraPos += (camview1 - relCameraPos) * clamp01(0.5f * dt);
    SmoothLookAt();
    showOverlay(false);
    setFieldOfView(60.f);
    if (waypoints::camerachange && Player1) {
      const glm::vec3 p = object().position();
      object().setPosition(p + (newPos - p) * clamp01(smooth1 * dt));
    }
  } else if (camviewvalue == 2) {
    showOverlay(true);
    if (rwd::SceneObject* d = Driverobj.get()) {
      object().setPosition(d->position());
      object().setRotation(d->rotation());
    }
    setFieldOfView(70.f);
  } else if (camviewvalue == 4) {
    angle = kFollowAngle;
    height = 25.f;
    Cam();
  } else {
    height = 13.f;
    Cam();
    showOverlay(false);
    setFieldOfView(60.f);
  }

  if (rwd::SceneObject* p = Player1.get()) ViewingPosCheck(p->position() + relCameraPos);
}

void newsmoothfollow::Cam() {
  rwd::SceneObject* target = Player1.get();
  if (!target) return;
  const float dt = time().deltaTime();
  const float wantedHeading = headingOf(target->forward()) - angle;
  const float wantedHeight = target->position().y + height;
  const float heading = lerpAngle(headingOf(object().forward()), wantedHeading, rotationDamping * dt);
  // The height lags from where the follow step last wanted the camera, not from where a wall
  // pulled it in to, so a pull-in never changes the height the camera settles at.
  const float y = hasFollowHeight_ ? followHeight_ : object().position().y;
  const float camHeight = y + (wantedHeight - y) * clamp01(heightDamping * dt);
  followHeight_ = camHeight;
  hasFollowHeight_ = true;
  const float h = heading * kPi / 180.f;
  const glm::vec3 dir(-std::sin(h), 0.f, -std::cos(h));
  glm::vec3 pos = target->position() - distance * dir;
  pos.y = camHeight;
  pos = PullIn(target->position(), pos);
  object().setPosition(pos);
  glm::quat look;
  if (lookRotation(target->position() - pos, look)) object().setRotation(look);
}

void newsmoothfollow::resetFollow() {
  pull_ = 0.f;
  hasFollowHeight_ = false;
}

glm::vec3 newsmoothfollow::PullIn(const glm::vec3& target, const glm::vec3& wanted) {
  const glm::vec3 offset = wanted - target;
  const float full = glm::length(offset);
  if (!(full > 1e-4f) || !std::isfinite(full)) return wanted;
  const glm::vec3 dir = offset / full;
  // How far out along the line the camera may stand: short of the first solid thing that is not
  // the aircraft itself (triggers such as the bay volumes do not count), by the clearance taken
  // square to the surface hit, so a wall met at a slant keeps its distance too.
  float allowed = full;
  rwd::PhysicsWorld* world = engine().physics;
  rwd::SceneObject* aircraft = truck.get();
  const rwd::RigidBody* own = aircraft ? aircraft->getComponent<rwd::RigidBody>() : nullptr;
  rwd::RayHit hit;
  if (world && world->raycastPast(target, dir, full + kWallClearance * 4.f, own, hit)) {
    const float slant = std::max(std::fabs(glm::dot(dir, hit.normal)), 0.25f);
    allowed = std::clamp(hit.distance - kWallClearance / slant, 0.f, full);
  }
  const float wantedPull = full - allowed;
  if (wantedPull >= pull_) {
    pull_ = wantedPull;  // in at once: easing in would show the aircraft through the wall
  } else {
    pull_ = wantedPull + (pull_ - wantedPull) * (1.f - clamp01(kPullReturnRate * time().deltaTime()));
    if (pull_ - wantedPull < 1e-3f) pull_ = wantedPull;
  }
  return target + dir * (full - pull_);
}

void newsmoothfollow::SmoothLookAt() {
  rwd::SceneObject* target = Player1.get();
  if (!target) return;
  glm::quat wanted;
  if (!lookRotation(target->position() - object().position(), wanted)) return;
  object().setRotation(nlerp(object().rotation(), wanted, smooth1 * time().deltaTime()));
}

rwd::Routine newsmoothfollow::waitToRemoveHelp() {
  co_await rwd::WaitSeconds{3.f};
  if (rwd::ScreenWidget* help = helpPop()) {
    engine().tweens->fade(*help, 0.f, {1.f, 0.2f, rwd::Easing::EaseInCubic});
  }
}

void newsmoothfollow::onGui() {
  myStyle.font = myFont;
  myStyle.textColor = glm::vec4(1.f);
  myStyle.fontSize = 20;
  if (!waypoints::islanded) return;
  // The start was taken from the same single-precision game time, so the frame in which the
  // clock starts reads its full length and not a hair more (which would round up a second).
  // Once the aircraft is parked the clock stands at the parked time, which is the time rated.
  if (!JControlledCar::levelcomplete) {
    restSeconds = static_cast<float>(countDownSeconds) - (time().time() - startTime);
    if (restSeconds == 60.f) rwd::Log::info("One Minute Left");
    roundedRestSeconds = static_cast<int>(std::ceil(restSeconds));
  }
  text = clockText(roundedRestSeconds, displayMinutes, displaySeconds);
  const int W = screen().width;
  const int H = screen().height;
  // While the how-to card stands in the top strip the clock reads just below it, and it rises
  // back to its place as the card fades.
  float top = static_cast<float>(H / 20);
  if (const rwd::ScreenWidget* help = helpPop(); help && help->shown() && help->alpha() > 0.f) {
    const glm::vec4 card = help->screenRect();  // origin bottom-left
    const float below = static_cast<float>(H) - card.y + H / 80.f;
    top += std::max(0.f, below - top) * std::clamp(help->alpha(), 0.f, 1.f);
  }
  // A dark backing behind the figures, so they read over bright concrete and sky alike; the
  // figures themselves keep their place and size.
  const std::string shown = inOvertime() ? "+" + text : text;
  const float pt = static_cast<float>(myStyle.effectiveFontSize());
  const float wide = pt * 0.62f * static_cast<float>(shown.size());
  engine().gui->drawTexture({W / 2 - pt * 0.4f, top - pt * 0.15f, wide + pt * 0.8f, pt * 1.3f}, "", kClockBacking);
  // A countdown that has run out goes on counting the time over it: the same figures, shown as
  // overtime ("+00:04" in the warning colour) so they do not read as seconds left.
  if (inOvertime()) {
    rwd::GuiStyle over = myStyle;
    over.textColor = kOvertimeColour;
    engine().gui->label(glm::vec4(W / 2, top, W / 3, H / 3), "+" + text, over);
    return;
  }
  engine().gui->label(glm::vec4(W / 2, top, W / 3, H / 3), text, myStyle);
}

}  // namespace game
