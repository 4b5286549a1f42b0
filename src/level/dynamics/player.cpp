#include "level/dynamics/player.h"

#include <charconv>
#include <cmath>

#include "foundation/SceneNames.h"
#include "level/controller/JControlledCar.h"
#include "level/controls/changetexture.h"
#include "level/controls/SteerFeel.h"
#include "level/controls/multitouch.h"
#include "level/controls/steerworking.h"
#include "platform/audio/Audio.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/log/Log.h"
#include "platform/overlay/Gui.h"
#include "platform/overlay/GuiStyle.h"
#include "platform/overlay/ScreenWidget.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Scenes.h"
#include "platform/time/Clock.h"

namespace game {

namespace {

const char* flagText(bool on) { return on ? "true" : "false"; }

}  // namespace

rwd::WheelCollider* player::wheel(const rwd::ObjectRef& ref) const {
  rwd::SceneObject* o = ref.get();
  return o ? o->getComponent<rwd::WheelCollider>() : nullptr;
}

// The scene loader refuses an empty table or a zero ratio; a behaviour added from code may still
// have none, and dividing the torque by nothing must not put infinities on the wheels.
float player::ratio(int gear) const {
  if (gear < 0 || gear >= static_cast<int>(gearratio.size())) return 1.f;
  const float r = gearratio[static_cast<std::size_t>(gear)];
  return r != 0.f && std::isfinite(r) ? r : 1.f;
}

float player::frontSteerAngle(float wheelAngle) const {
  const float fullLock = maximumAngle * steerScale;
  if (fullLock <= 0.f) return 0.f;
  // The wheel's angle is positive when turned to the left, the wheel collider's when steering to
  // the right, hence the minus.
  float t = wheelAngle / fullLock;
  if (t > 1.f) t = 1.f;
  if (t < -1.f) t = -1.f;
  return -t * steerstrength;
}

void player::onCreate() {
  engine().audio->preload("screech");
  const int W = screen().width;
  const int H = screen().height;
  // The level controller may already have hidden the panel, so both are looked up shown or not.
  pausesymbol_ = scenes().findIncludingHidden("pause");
  if (auto* w = widgetOf(pausesymbol_)) {
    w->setInset(0.f, 0.f, static_cast<float>(W / 12), static_cast<float>(W / 12));
    // Sized by the width, it would reach over the top edge of a wide phone. A level controller
    // sizes it again (and keeps it inside) itself.
    if (!object().getComponent<JControlledCar>()) w->keepInside(W, H, H / 90.f);
  }
  pausebg_ = scenes().findIncludingHidden("pausescreen");
  if (auto* w = widgetOf(pausebg_)) {
    w->setInset(0.f, 0.f, W / 1.9f, H * 0.5f);
    w->setShown(false);
  }
  if (gearratio.empty()) {
    rwd::Log::info("player on \"" + object().name() + "\": no gear ratios given; driving with a ratio of 1");
  }
  if (currentgear < 0 || currentgear >= static_cast<int>(gearratio.size())) currentgear = 0;
}

void player::onStart() {
  steerScale = steerFeelScale(*engine().store);
  if (auto* body = object().getComponent<rwd::RigidBody>()) {
    body->setCenterOfMass(body->centerOfMass() + glm::vec3(0.f, -kCentreDrop, 0.f));
  }
}

int player::chooseGear(const std::vector<float>& ratios, int current, float engineRpm, float wheelRpm, float maxRpm, float minRpm,
                       int& appropriate) {
  const int n = static_cast<int>(ratios.size());
  if (engineRpm >= maxRpm) {
    for (int i = 0; i < n; ++i) {
      if (wheelRpm * ratios[static_cast<std::size_t>(i)] < maxRpm) {
        current = i;
        break;
      }
    }
  }
  if (engineRpm <= minRpm) {
    appropriate = current;
    for (int j = n - 1; j >= 0; --j) {
      if (wheelRpm * ratios[static_cast<std::size_t>(j)] > minRpm) {
        current = j;
        appropriate = j;
        break;
      }
    }
  }
  return current;
}

void player::shiftgears() {
  rwd::WheelCollider* fl = wheel(frontleft);
  if (!fl || gearratio.empty()) return;
  currentgear = chooseGear(gearratio, currentgear, engrpm, fl->rpm(), maxengrpm, minengrpm, appropriategear);
}

void player::onPhysicsStep() {
  isaccelarate = multitouch::accelG;
  isbrake = multitouch::deAccelG;
  steeringangle = steerworking::wheelAngle;
  // The gear lever publishes reverse in changetexture.swipegear; without it a touch player
  // could never back out of a missed bay.
  isreverse = multitouch::gearG || changetexture::swipegear;
  // Every physics step: lines for --log-level debug only, not the info a player turns on.
  rwd::Log::debug(std::string("isaccc") + flagText(isaccelarate));
  rwd::Log::debug(std::string("isbrake") + flagText(isbrake));

  rwd::RigidBody* body = object().getComponent<rwd::RigidBody>();
  if (body) {
    const glm::vec3 g = engine().physics->gravity();
    body->addForce(kDownforce * g);
  }

  rwd::WheelCollider* fl = wheel(frontleft);
  rwd::WheelCollider* fr = wheel(frontright);
  rwd::WheelCollider* rl = wheel(rearleft);
  rwd::WheelCollider* rr = wheel(rearright);
  const float frontRpm = (fl ? fl->rpm() : 0.f) + (fr ? fr->rpm() : 0.f);
  engrpm = frontRpm * 0.5f * ratio(currentgear);
  shiftgears();

  const float T = engtorque / ratio(currentgear);
  auto drive = [](rwd::WheelCollider* w, float torque, float brake) {
    if (!w) return;
    w->motorTorque = torque;
    w->brakeTorque = brake;
  };
  // At the top speed the engine only holds the pace: the drag takes off what the drive would add.
  const float speed = body ? glm::length(body->velocity()) : 0.f;
  const float throttle = topspeed > 0.f && speed >= topspeed ? 0.f : 1.f;
  if (isaccelarate && isreverse) {
    accel = kReverseThrottle;
    drive(fl, T * accel * throttle, 0.f);
    drive(fr, T * accel * throttle, 0.f);
    drive(rl, T * accel * kRearShare * throttle, 0.f);
    drive(rr, T * accel * kRearShare * throttle, 0.f);
  } else if (isaccelarate) {
    accel = kForwardThrottle;
    drive(fl, kForwardThrottle * throttle, 0.f);
    drive(fr, kForwardThrottle * throttle, 0.f);
    drive(rl, T * accel * kRearShare * throttle, 0.f);
    drive(rr, T * accel * kRearShare * throttle, 0.f);
  } else if (isbrake) {
    // The brake takes the drive off and brakes every wheel; the last accelerating torque left on
    // the wheels would push the aircraft on at a crawl into whatever it is braking for. With no
    // wheel driving, the tyres hold the aircraft once it has stopped.
    drive(fl, 0.f, braketorque);
    drive(fr, 0.f, braketorque);
    drive(rl, 0.f, braketorque);
    drive(rr, 0.f, braketorque);
    if (body && speed < kStopSpeed) standStill(*body);
  } else {
    // No pedal: the aircraft stands where it is. The drive comes off too, or the wheels would
    // push it off again in the same step and it would creep away from where it was left.
    drive(fl, 0.f, 0.f);
    drive(fr, 0.f, 0.f);
    drive(rl, 0.f, 0.f);
    drive(rr, 0.f, 0.f);
    if (body) standStill(*body);
  }

  const float steer = frontSteerAngle(steerworking::wheelAngle);
  if (fl) fl->steerAngle = steer;
  if (fr) fr->steerAngle = steer;

  // The tyres screech as the brake goes on or the wheel goes hard over at speed.
  const bool skid = speed >= kScreechSpeed && (isbrake || std::abs(steerworking::wheelAngle) >= kScreechWheelAngle);
  rwd::Audio* audio = engine().audio;
  if (skid && !skidding_ && !audio->isPlaying(screech_)) {
    screech_ = audio->play("screech", false, kScreechVolume);
    rwd::Log::info("tyres screech");
  }
  skidding_ = skid;

  if (rwd::SceneObject* d = object().findChild("Driverpositionnew")) drivepos = d->position();
  driverrotation = object().rotation();

  levelname = scenes().activeName();
  int level = 0;
  const char* first = levelname.size() > 5 ? levelname.data() + 5 : nullptr;
  const char* last = levelname.data() + levelname.size();
  if (first) {
    auto [end, ec] = std::from_chars(first, last, level);
    if (ec != std::errc() || end != last) level = 0;
  }
  currentlevel = level;
  rwd::Log::debug("levelname" + levelname);
  rwd::Log::debug("level :: " + std::to_string(currentlevel));

  if (levelcomplete && !levelfail) scenes().load(scene::kLevelComplete);
  if (input().pointerHeld()) MovementControl(input().pointerPosition());
}

// Stopped means stopped: a turn left over from the last steering would otherwise keep the
// aircraft swinging round on the spot.
void player::standStill(rwd::RigidBody& body) {
  body.setVelocity(glm::vec3(0.f));
  body.setAngularVelocity(glm::vec3(0.f));
}

void player::MovementControl(glm::vec2 position) {
  rwd::ScreenWidget* pause = widgetOf(pausesymbol_);
  if (!pause || !pause->hitTest(position)) return;
  // On an aircraft with a level controller its pause is the whole pause (panel, time, sound,
  // the pause flag and the controls); the panel and the time alone left the sound playing.
  if (auto* controller = object().getComponent<JControlledCar>()) {
    controller->pause();
    return;
  }
  if (auto* panel = widgetOf(pausebg_)) panel->setShown(true);
  time().setTimeScale(0.f);
}

void player::onCollision(const rwd::Collision& c) {
  if (!c.other) return;
  const std::string& name = c.other->name();
  if (name == "obstacle") {
    rwd::Log::info("Level fail");
    levelfail = true;
    // The level controller shows the crash for a moment before the level-failed screen; an
    // aircraft without one fails at once.
    if (auto* controller = object().getComponent<JControlledCar>()) {
      controller->LevelFail();
    } else {
      scenes().load(scene::kLevelFail);
    }
    rwd::Log::info("collie" + name);
  } else if (name == "Destination") {
    levelcomplete = true;
    rwd::Log::info("Level clear");
  }
}

void player::onGui() {
  rwd::Gui* gui = engine().gui;
  const int W = screen().width;
  const int H = screen().height;
  const rwd::GuiStyle style;  // zero inner margin
  const glm::vec4 button(W / 16, H / 16, W / 8, H / 8);
  // The level controller draws the camera button the player sees; a scene that gives this one no
  // image leaves it out instead of covering the corner with a blank plate.
  // The view number belongs to that button: without it a lone digit would sit over the level.
  if (camsymbol.empty()) return;
  if (gui->button(button, camsymbol, style)) camview = camview <= 2 ? camview + 1 : 1;
  gui->label(glm::vec4(W / 3, H / 32, W / 4, H / 4), std::to_string(camview), style);
}

}  // namespace game
