#include "level/controller/JControlledCar.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "foundation/SceneNames.h"
#include "foundation/Content.h"
#include "foundation/ControlsActivate.h"
#include "foundation/PlayerChoices.h"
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

namespace game {

bool JControlledCar::isNightLevel(int level) { return Content::current().isNight(level); }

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
  return rwd::widgetOf(o);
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
  lostTo.clear();
  engine().audio->preload("crash");

  tap_ = findAny(kTapName);
  if (auto* w = widget(tap_)) w->setInset(0.f, 0.f, static_cast<float>(W), static_cast<float>(H));
  camview = 1;

  pausesymbol_ = findAny(kPauseName);
  if (auto* w = widget(pausesymbol_)) {
    w->setInset(0.f, 0.f, static_cast<float>(W / 16), static_cast<float>(W / 16));
    // Sized by the width, it would reach over the top edge of a wide phone.
    w->keepInside(W, H, H / 90.f);
  }

  pausebg_ = findAny(kPanelName);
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

  // The first level teaches: its content entry asks for the how-to-taxi card.
  if (const Content::Level* l = Content::current().level(currentlevel); l && l->help) {
    rwd::SceneObject* help = findAny(kHelpName);
    HelpPop = help;
    if (auto* w = rwd::widgetOf(help)) {
      // The card drops into the strip along the top edge, centred, where it hides neither the
      // landing aircraft (the intro camera keeps it mid-screen) nor the controls that follow.
      const float cardW = W / kHelpWidthShare;
      const float cardH = cardW / 4.f;
      w->setInset(0.f, 0.f, cardW, cardH);
      w->setAnchor(glm::vec2(0.5f - 0.5f / kHelpWidthShare, w->anchor.y));
      const float top = H > 0 ? 1.f - (cardH + H / 40.f) / static_cast<float>(H) : 0.6f;
      engine().tweens->moveY(*w, top, rwd::TweenOptions{0.5f, 0.1f, rwd::Easing::EaseOutQuint});
    }
  }

  light1_ = findAny(kLightName);
  camera_ = findAny("Main Camera");
  levelcomplete = false;
  lvlcomplete = false;

  const bool night = isNightLevel(currentlevel);
  camsymbol = night ? "cameranight" : "camera";
  crotate = night ? "rotatenight" : "rotate";
  acrotate = night ? "rotate1night" : "rotate1";
  if (auto* w = widget(pausesymbol_)) w->setImage(night ? "pausenight" : "pause1");
  if (rwd::SceneObject* l = light1_.get()) l->setActive(night);
  // The aircraft's own taxi light lights the ground ahead of it at night.
  if (rwd::SceneObject* t = object().findChild(kTaxiLightName)) t->setActive(night);

  backfire_ = findAny(kFireName);
  if (rwd::SceneObject* b = backfire_.get()) b->setActive(false);
}

void JControlledCar::showControlsOf(rwd::InputDevice device) {
  if (static_cast<int>(device) == controlsShownFor_) return;
  controlsShownFor_ = static_cast<int>(device);
  const char* suffix = "";
  switch (device) {
    case rwd::InputDevice::Touch:
      break;
    case rwd::InputDevice::Mouse:
      suffix = "_mouse";
      break;
    case rwd::InputDevice::Keyboard:
      suffix = "_keys";
      break;
    case rwd::InputDevice::Controller:
      suffix = "_pad";
      break;
  }
  if (auto* t = widget(tap_)) t->setImage(std::string(kTapName) + suffix);
  if (auto* help = rwd::widgetOf(HelpPop.get())) help->setImage(std::string(kHelpName) + suffix);
}

void JControlledCar::onFrame() {
  showControlsOf(engine().input->lastDevice());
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
    if (rwd::SceneObject* w4 = findAny(waypoints::kPoints[3])) object().setPosition(w4->position());
    skip = false;
    steerworking::Shownow = true;
    // However the intro ended (a tap or the last waypoint), the skip widget goes with it: left
    // up, the next tap anywhere would put the aircraft back on "w4" and restart the clock.
    if (auto* t = widget(tap_)) t->setShown(false);
  }

  isaccelarate = multitouch::accelG;
  isbrake = multitouch::deAccelG;
  steeringangle = steerworking::wheelAngle;
  isreverse = changetexture::swipegear;
  ispark = changetexture::park;

  // The rated time is the time at which the aircraft parked: the orbit that follows is no part
  // of the drive (the follow camera stops its clock there as well). It is the time the drive
  // took, whatever the clock started at: a level whose clock counts down from 90 s and reads 70
  // rates 20 s.
  if (!levelcomplete) {
    int countdown = 0;
    if (rwd::SceneObject* c = camera_.get()) {
      if (auto* follow = c->getComponent<newsmoothfollow>()) countdown = follow->countDownSeconds;
    }
    timeseconds = static_cast<float>(countdown - newsmoothfollow::roundedRestSeconds);
  }

  if (rb) {
    if (isaccelarate) {
      rb->setDrag(kAccelerateDrag);
    } else if (isbrake) {
      rb->setDrag(kBrakeDrag);
    }
  }

  // Escape (the back button on a phone) or P (a controller's Start) pauses the level and, on the
  // pause panel, resumes it; a window that loses focus pauses the level so that nothing runs on
  // unseen, while there is anything to run: in the intro and while taxiing, not once the
  // aircraft is parked.
  // Once the level is lost (the crash on screen, the failed screen on its way) nothing pauses it.
  if ((input().keyDown(rwd::Key::Escape) || input().keyDown(rwd::Key::P)) && !crashStarted_) {
    if (pausePanelShown()) {
      resume();
    } else {
      pause();
    }
  } else if (input().focusLost() && !pausePanelShown() && !levelcomplete && !crashStarted_) {
    pause();
  }

  // Every finger counts, not only the primary pointer: with a thumb on a pedal the other one
  // must still reach the pause button. A press acts in the frame it begins.
  for (const glm::vec2 p : input().pressesBegun()) MovementControl(p);
  keyboardControl();
  panelShownBefore_ = pausePanelShown();

  if (showStart && rb) rb->setKinematic(true);

  if (crashStarted_) {
    if (rb) rb->setKinematic(true);
    return;
  }

  if (backcheck::isback && frontcheck::isfront) {
    levelcomplete = true;
    // One routine is enough: the first one started is the first to finish, and the scene change
    // it asks for ends the level.
    if (!resultStarted_) {
      resultStarted_ = true;
      startRoutine(Content::current().isLastLevel(currentlevel) ? wait1(kResultDelay) : wait(kResultDelay));
    }
    if (rb) {
      rb->setVelocity(glm::vec3(0.f));
      rb->setDrag(kParkedDrag);
    }
  }

  if (levelcomplete) {
    camview = 3;
    // One degree a frame while the game runs; the pause stops the circling with everything else.
    newsmoothfollow::angle += 1.f * time().timeScale();
    steerworking::Shownow = false;
  }
}

bool JControlledCar::pausePanelShown() const {
  if (auto* bg = widget(pausebg_)) return bg->shown();
  rwd::SceneObject* o = pausebg_.get();
  return o && o->activeInHierarchy();
}

void JControlledCar::pause() {
  ControlsActivate::showControls(false);
  if (auto* bg = widget(pausebg_)) {
    bg->setShown(true);
  } else if (rwd::SceneObject* o = pausebg_.get()) {
    o->setActive(true);
  }
  // The how-to card stands where the panel's close button is: it waits behind the panel.
  if (auto* help = rwd::widgetOf(HelpPop.get())) help->setShown(false);
  gamepause = true;
  time().setTimeScale(0.f);
  if (engine().audio->masterVolume() != 0.f) engine().audio->setMasterVolume(0.f);
}

void JControlledCar::resume() {
  if (auto* bg = widget(pausebg_)) {
    bg->setShown(false);
  } else if (rwd::SceneObject* o = pausebg_.get()) {
    o->setActive(false);
  }
  if (auto* help = rwd::widgetOf(HelpPop.get())) help->setShown(true);
  gamepause = false;
  time().setTimeScale(1.f);
  engine().audio->setMasterVolume(PlayerChoices::mute1 ? 0.f : 1.f);
  // The GUI pass brings the driving controls back once the intro is over; during the intro
  // they stay hidden.
}

void JControlledCar::MovementControl(glm::vec2 position) {
  // A press under the pause panel, or the one that closed it in this frame (the panel may step
  // before the controller), reaches nothing beneath it. The pause button lies over the skip
  // widget, so during the intro its press ends the intro as well.
  if (pausePanelShown() || panelShownBefore_) return;
  if (auto* pause = widget(pausesymbol_); pause && pause->hitTest(position) && pause->shown()) this->pause();
  if (auto* t = widget(tap_); t && t->hitTest(position) && t->shown()) {
    steerworking::Shownow = true;
    skip = true;
    rwd::Log::info("skiptrue");  // "skip" followed by the flag, written as the other debug lines write flags
    t->setShown(false);
  }
}

void JControlledCar::keyboardControl() {
  // Space or Enter skips the landing, as a tap does, while the skip widget is up.
  // Not the key that pressed a button of the pause panel this frame (the panel steps first).
  if ((input().keyDown(rwd::Key::Space) || input().keyDown(rwd::Key::Enter)) && !pausePanelShown() && !panelShownBefore_) {
    if (auto* t = widget(tap_); t && t->shown()) {
      steerworking::Shownow = true;
      skip = true;
      rwd::Log::info("skiptrue");
      t->setShown(false);
    }
  }
  // C is the camera button, with the same rule for when it is there and where it leads.
  if (input().keyDown(rwd::Key::C) && waypoints::islanded && newsmoothfollow::showbtns && !levelcomplete && !pausePanelShown()) {
    camview = camview <= 3 ? camview + 1 : 2;
  }
}

void JControlledCar::LevelFail() {
  levelfail = true;
  if (crashStarted_) return;
  crashStarted_ = true;
  rwd::Log::info("levelFailed");
  engine().audio->play("crash", false, kCrashVolume);
  waypoints::islanded = false;
  disableLoadDrag = false;
  // The crash stays on screen for a moment: the aircraft stands in the fire, the controls go,
  // and the card says what was hit; then the level-failed screen.
  ControlsActivate::showControls(false);
  steerworking::Shownow = false;
  if (rwd::RigidBody* rb = body()) {
    rb->setVelocity(glm::vec3(0.f));
    rb->setAngularVelocity(glm::vec3(0.f));
    rb->setKinematic(true);
  }
  startRoutine(failAfter(kCrashPause));
}

rwd::Routine JControlledCar::failAfter(float sec) {
  co_await rwd::WaitSeconds{sec};
  scenes().load(scene::kLevelFail);
}

std::string JControlledCar::obstacleTitle(const std::string& prefab, const std::string& objectName) {
  static const std::pair<const char*, const char*> kTitles[] = {{"fueltruck", "fuel truck"},
                                                                {"baggagetug", "baggage tug"},
                                                                {"parkedplane", "parked aircraft"},
                                                                {"controltower", "control tower"}};
  for (const auto& [name, title] : kTitles) {
    if (prefab == name) return title;
  }
  return prefab.empty() ? objectName : prefab;
}

rwd::Routine JControlledCar::wait(float sec) {
  co_await rwd::WaitSeconds{sec};
  scenes().load(scene::kLevelComplete);
}

rwd::Routine JControlledCar::wait1(float sec) {
  co_await rwd::WaitSeconds{sec};
  scenes().load(scene::kGameWin);
}

void JControlledCar::onCollision(const rwd::Collision& c) {
  if (!c.other || c.other->name() != "obstacle") return;
  rwd::SceneObject* mine = c.thisCollider ? &c.thisCollider->object() : &object();
  // The fire burns where the two touched; a contact without a point falls back to the collider.
  if (rwd::SceneObject* fire = backfire_.get()) {
    const bool hasPoint = c.point != glm::vec3(0.f);
    fire->setPosition(hasPoint ? c.point : mine->position());
    fire->setActive(true);
  }
  if (crashedInto_.empty()) {
    // The prefab the obstacle was made from, on the hit part or the nearest object above it.
    const rwd::SceneObject* made = c.other;
    while (made && made->prefab().empty()) made = made->parent();
    crashedInto_ = obstacleTitle(made ? made->prefab() : std::string(), c.other->name());
  }
  lostTo = crashedInto_;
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

  if (crashStarted_) {
    // The crash card, centred high up, clear of the aircraft and what it hit.
    const glm::vec4 card(W * 0.34f, H * 0.11f, W * 0.32f, W * 0.1f);
    gui->drawTexture(card, "crashcard");
    rwd::GuiStyle big;
    big.textColor = glm::vec4(1.f, 0.85f, 0.f, 1.f);
    big.alignment = rwd::TextAlign::UpperCenter;
    big.fontSize = std::max(12, static_cast<int>(card.w * 0.3f));
    gui->label(glm::vec4(card.x, card.y + card.w * 0.14f, card.z, card.w * 0.45f), "CRASH!", big);
    rwd::GuiStyle small = big;
    small.textColor = glm::vec4(1.f);
    small.fontSize = std::max(10, static_cast<int>(card.w * 0.17f));
    small.alignment = rwd::TextAlign::LowerCenter;
    gui->label(glm::vec4(card.x, card.y + card.w * 0.5f, card.z, card.w * 0.36f),
               crashedInto_.empty() ? std::string("You hit an obstacle") : "You hit the " + crashedInto_, small);
    return;
  }

  // Under the pause panel the buttons are drawn but do nothing: the view stays as it was.
  const bool paused = pausePanelShown();
  if (waypoints::islanded && newsmoothfollow::showbtns && !levelcomplete) {
    const glm::vec4 r(W / 90, H / 50, W / 10, H / 10);
    if (gui->button(r, camsymbol, style) && !paused) camview = camview <= 3 ? camview + 1 : 2;
  }
  if (waypoints::islanded && newsmoothfollow::showbtns) {
    // The pause button hides the controls in the frame step, but this pass (and the follow
    // camera, when the same press also ended the intro) would bring them back, leaving the pedals
    // and the lever live under the pause panel; they stay hidden until the panel is closed.
    ControlsActivate::showControls(!paused);
    if (rwd::RigidBody* rb = body()) rb->setKinematic(false);
    disableLoadDrag = true;
    showStart = false;
  }
  if (camview == 3 && !levelcomplete) {
    const bool turnOn = gui->repeatButton(glm::vec4(W / 5, W / 50, W / 20, W / 20), crotate, style);
    const bool turnBack = gui->repeatButton(glm::vec4(W / 8, W / 50, W / 20, W / 20), acrotate, style);
    if (turnOn && !paused) newsmoothfollow::angle += 1.f;
    if (turnBack && !paused) newsmoothfollow::angle -= 1.f;
  }
}

}  // namespace game
