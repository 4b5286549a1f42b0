#include "level/controller/JControlledCar.h"

#include <charconv>

#include "foundation/ControlsActivate.h"
#include "level/parking/backcheck.h"
#include "level/controls/changetexture.h"
#include "level/parking/frontcheck.h"
#include "level/controls/multitouch.h"
#include "level/cameras/newsmoothfollow.h"
#include "level/controls/steerworking.h"
#include "level/intro/waypoints.h"
#include "platform/audio/Audio.h"
#include "platform/device/Device.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/log/Log.h"
#include "platform/overlay/Gui.h"
#include "platform/overlay/GuiStyle.h"
#include "platform/overlay/ScreenWidget.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Scenes.h"
#include "platform/time/Clock.h"
#include "platform/tween/Tweens.h"

bool JControlledCar::parseLevelNumber(const std::string& sceneName, int& out) {
  if (sceneName.size() <= 5) return false;
  const char* first = sceneName.data() + 5;
  const char* last = sceneName.data() + sceneName.size();
  int n = 0;
  auto [end, ec] = std::from_chars(first, last, n);
  if (ec != std::errc() || end != last) return false;
  out = n;
  return true;
}

rwd::RigidBody* JControlledCar::body() const { return object().getComponent<rwd::RigidBody>(); }

rwd::ScreenWidget* JControlledCar::widget(const rwd::ObjectRef& ref) const {
  rwd::SceneObject* o = ref.get();
  return o ? o->getComponent<rwd::ScreenWidget>() : nullptr;
}

// The overlay objects start hidden in some scenes (the pause panel, the spotlight by day), so
// they are looked up whether shown or not.
rwd::SceneObject* JControlledCar::findAny(const char* name) const {
  rwd::SceneObject* o = scenes().find(name);
  return o ? o : scenes().findIncludingHidden(name);
}

void JControlledCar::onCreate() {
  const int W = screen().width;
  const int H = screen().height;
  skip = false;

  tap_ = findAny("tap");
  if (auto* w = widget(tap_)) w->setInset(0.f, 0.f, static_cast<float>(W), static_cast<float>(H));
  camview = 1;

  pausesymbol_ = findAny("pause");
  if (auto* w = widget(pausesymbol_)) w->setInset(0.f, 0.f, static_cast<float>(W / 16), static_cast<float>(W / 16));

  pausebg_ = findAny("pausescreen");
  if (auto* w = widget(pausebg_)) {
    w->setInset(static_cast<float>(W / 20), static_cast<float>(-W / 7), W / 2.5f, H / 1.4f);
    w->setShown(false);
  } else if (rwd::SceneObject* o = pausebg_.get()) {
    o->setActive(false);
  }
  disableLoadDrag = false;

  levelname = object().scene() ? object().scene()->name() : scenes().activeName();
  int level = 0;
  if (parseLevelNumber(levelname, level)) {
    currentlevel = level;
    rwd::Log::info(std::to_string(currentlevel) + "curr");
  } else {
    // A scene that is not named LEVELn cannot say which level it is; play it as level 0 (day).
    currentlevel = 0;
    rwd::Log::info("JControlledCar: scene \"" + levelname + "\" has no level number after its first 5 characters");
  }

  if (currentlevel == 1) {
    rwd::SceneObject* help = findAny("helpPop");
    HelpPop = help;
    if (auto* w = help ? help->getComponent<rwd::ScreenWidget>() : nullptr) {
      w->setInset(0.f, 0.f, W / 1.75f, static_cast<float>(W / 7));
      engine().tweens->moveY(*w, 0.6f, rwd::TweenOptions{0.5f, 0.1f, rwd::Easing::EaseOutQuint});
    }
  }

  light1_ = findAny("Spotlight");
  levelcomplete = false;
  lvlcomplete = false;

  const bool night = isNightLevel(currentlevel);
  camsymbol = night ? "cameranight" : "camera";
  crotate = night ? "rotatenight" : "rotate";
  acrotate = night ? "rotate1night" : "rotate1";
  if (auto* w = widget(pausesymbol_)) w->setImage(night ? "pausenight" : "pause1");
  if (rwd::SceneObject* l = light1_.get()) l->setActive(night);

  backfire_ = findAny("BackFire");
  if (rwd::SceneObject* b = backfire_.get()) b->setActive(false);
}

void JControlledCar::onFrame() {
  if (!driverposition_) {
    rwd::SceneObject* d = object().findChild("Driverposition");
    driverposition_ = d ? d : findAny("Driverposition");
  }
  if (rwd::SceneObject* d = driverposition_.get()) drivepos = d->position();
  driverrotation = object().rotation();
  levelname = object().scene() ? object().scene()->name() : scenes().activeName();

  rwd::RigidBody* rb = body();
  if (waypoints::islanded) {
    if (rb) rb->setUseGravity(true);
    if (!wayScript_) wayScript_ = object().getComponent<waypoints>();
    if (wayScript_) wayScript_->setEnabled(false);
  } else if (rb) {
    rb->setUseGravity(false);
  }

  if (skip) {
    if (rwd::SceneObject* w4 = findAny("w4")) object().setPosition(w4->position());
    skip = false;
    steerworking::Shownow = true;
  }

  isaccelarate = multitouch::accelG;
  isbrake = multitouch::deAccelG;
  steeringangle = steerworking::wheelAngle;
  isreverse = changetexture::swipegear;
  ispark = changetexture::park;

  timeseconds = -static_cast<float>(newsmoothfollow::roundedRestSeconds);

  if (rb) {
    if (isaccelarate) {
      rb->setDrag(kAccelerateDrag);
    } else if (isbrake) {
      rb->setDrag(kBrakeDrag);
    }
  }

  if (input().pointerHeld()) MovementControl(input().pointerPosition());

  if (showStart && rb) rb->setKinematic(true);

  if (backcheck::isback && frontcheck::isfront) {
    levelcomplete = true;
    // One routine is enough: the first one started is the first to finish, and the scene change
    // it asks for ends the level.
    if (!resultStarted_) {
      resultStarted_ = true;
      startRoutine(currentlevel == 10 ? wait1(kResultDelay) : wait(kResultDelay));
    }
    if (rb) {
      rb->setVelocity(glm::vec3(0.f));
      rb->setDrag(kParkedDrag);
    }
  }

  if (levelcomplete) {
    camview = 3;
    newsmoothfollow::angle += 1.f;
    steerworking::Shownow = false;
  }
}

bool JControlledCar::pausePanelShown() const {
  if (auto* bg = widget(pausebg_)) return bg->shown();
  rwd::SceneObject* o = pausebg_.get();
  return o && o->activeInHierarchy();
}

void JControlledCar::MovementControl(glm::vec2 position) {
  if (auto* pause = widget(pausesymbol_); pause && pause->hitTest(position)) {
    ControlsActivate::showControls(false);
    if (auto* bg = widget(pausebg_)) {
      bg->setShown(true);
    } else if (rwd::SceneObject* o = pausebg_.get()) {
      o->setActive(true);
    }
    time().setTimeScale(0.f);
    if (engine().audio->masterVolume() != 0.f) engine().audio->setMasterVolume(0.f);
  }
  if (auto* t = widget(tap_); t && t->hitTest(position) && t->shown()) {
    steerworking::Shownow = true;
    skip = true;
    rwd::Log::info("skiptrue");  // "skip" followed by the flag, written as the other debug lines write flags
    t->setShown(false);
  }
}

void JControlledCar::LevelFail() {
  levelfail = true;
  rwd::Log::info("levelFailed");
  scenes().load("levelfail");
  waypoints::islanded = false;
  disableLoadDrag = false;
}

rwd::Routine JControlledCar::wait(float sec) {
  co_await rwd::WaitSeconds{sec};
  scenes().load("levelcomplete");
}

rwd::Routine JControlledCar::wait1(float sec) {
  co_await rwd::WaitSeconds{sec};
  scenes().load("gamewin");
}

void JControlledCar::onCollision(const rwd::Collision& c) {
  if (!c.other || c.other->name() != "obstacle") return;
  rwd::SceneObject* mine = c.thisCollider ? &c.thisCollider->object() : &object();
  if (rwd::SceneObject* fire = backfire_.get()) {
    fire->setPosition(mine->position());
    fire->setActive(true);
  }
  if (rwd::RigidBody* rb = body()) {
    rb->setVelocity(glm::vec3(0.f));
    rb->setDrag(kCrashDrag);
  }
  rwd::Log::info("hit" + mine->name());
  engine().device->vibrate();
  LevelFail();
}

void JControlledCar::onTrigger(rwd::Collider& other) {
  if (other.compareTag("Front")) rwd::Log::info("fronthit.....");
  if (other.compareTag("Back")) rwd::Log::info("backhit.....");
}

void JControlledCar::onGui() {
  rwd::Gui* gui = engine().gui;
  const int W = screen().width;
  const int H = screen().height;
  rwd::GuiStyle style;
  style.margin = rwd::GuiMargin{};

  if (waypoints::islanded && newsmoothfollow::showbtns && !levelcomplete) {
    const glm::vec4 r(W / 90, H / 50, W / 10, H / 10);
    if (gui->button(r, camsymbol, style)) camview = camview <= 3 ? camview + 1 : 2;
  }
  if (waypoints::islanded && newsmoothfollow::showbtns) {
    // The pause button hides the controls in the frame step, but this pass (and the follow
    // camera, when the same press also ended the intro) would bring them back, leaving the pedals
    // and the lever live under the pause panel; they stay hidden until the panel is closed.
    ControlsActivate::showControls(!pausePanelShown());
    if (rwd::RigidBody* rb = body()) rb->setKinematic(false);
    disableLoadDrag = true;
    showStart = false;
  }
  if (camview == 3 && !levelcomplete) {
    if (gui->repeatButton(glm::vec4(W / 5, W / 50, W / 20, W / 20), crotate, style)) newsmoothfollow::angle += 1.f;
    if (gui->repeatButton(glm::vec4(W / 8, W / 50, W / 20, W / 20), acrotate, style)) newsmoothfollow::angle -= 1.f;
  }
}
