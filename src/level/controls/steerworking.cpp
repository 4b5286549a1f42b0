#include "level/controls/steerworking.h"

#include <algorithm>
#include <cmath>

#include "foundation/ControlsActivate.h"
#include "level/controls/SteerFeel.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/overlay/Gui.h"
#include "platform/scene/SceneObject.h"

namespace game {

bool steerworking::onScreen() {
  if (!Shownow) return false;
  rwd::SceneObject* group = ControlsActivate::controls();
  return !group || group->activeInHierarchy();
}

void steerworking::onStart() {
  const int W = screen().width;
  const int H = screen().height;
  Shownow = false;
  wheelBeingHeld = false;
  scrollHeld = false;
  touchId = -1;
  // The wheel sits where a left thumb rests, centred where a wheel of W/4.5 with its top edge at
  // half height would be, but smaller, so that it hides less of the apron ahead.
  const glm::vec2 centre(W / 16 + W / 9.f, H / 2 + W / 9.f);
  const float size = W / kWidthShare;
  wheelPosition = glm::vec4(centre.x - size * 0.5f, centre.y - size * 0.5f, size, size);
  wheelCenter = glm::vec2(wheelPosition.x + wheelPosition.z * 0.5f, H - wheelPosition.y - wheelPosition.w * 0.5f);
  wheelAngle = 0.f;
  steerScale = steerFeelScale(*engine().store);
}

float steerworking::fingerAngle(glm::vec2 position) const {
  const glm::vec2 d = position - wheelCenter;
  const float len = std::sqrt(d.x * d.x + d.y * d.y);
  if (len <= 0.f) return 0.f;
  const float c = std::clamp(d.y / len, -1.f, 1.f);
  return std::acos(c) * 180.f / 3.14159265358979f;
}

int steerworking::keyDirection() const {
  const bool left = input().key(rwd::Key::Left) || input().key(rwd::Key::A);
  const bool right = input().key(rwd::Key::Right) || input().key(rwd::Key::D);
  return static_cast<int>(left) - static_cast<int>(right);
}

void steerworking::onFrame() {
  input().setMultiTouchEnabled(true);
  const int H = screen().height;
  const bool live = onScreen();
  // Hidden, the wheel lets go of its finger; it comes back to the centre as game time runs.
  if (!live) wheelBeingHeld = false;
  if (wheelBeingHeld) {
    for (const rwd::Touch& t : input().touches()) {
      if (t.fingerId != touchId) continue;
      touchPosition = t.position;
      if (t.phase == rwd::TouchPhase::Ended || t.phase == rwd::TouchPhase::Canceled) wheelBeingHeld = false;
    }
    const float a = fingerAngle(touchPosition);
    const glm::vec2 d = touchPosition - wheelCenter;
    // Near the centre the angle jumps wildly with every pixel, so the wheel ignores it there but
    // keeps the reference so that leaving the circle does not jerk the wheel.
    if (std::sqrt(d.x * d.x + d.y * d.y) > kDeadRadius) {
      const float delta = a - wheelTempAngle;
      wheelAngle += touchPosition.x > wheelCenter.x ? -delta : delta;
    }
    wheelAngle = std::clamp(wheelAngle, -limit(), limit());
    wheelTempAngle = a;
    return;
  }
  // Every finger that lands on the wheel takes it; of two landing in one frame the later one keeps it.
  for (const rwd::Touch& t : input().touches()) {
    if (!live || t.phase != rwd::TouchPhase::Began) continue;
    const glm::vec2 gui(t.position.x, H - t.position.y);
    if (rwd::Gui::contains(wheelPosition, gui)) {
      wheelBeingHeld = true;
      wheelTempAngle = fingerAngle(t.position);
      touchId = t.fingerId;
      // A finger that vanishes from the list right after landing must leave the wheel where it
      // is, not steer toward the position of an earlier grab.
      touchPosition = t.position;
      scrollHeld = false;
    }
  }
  if (wheelBeingHeld) return;
  // Keys and the mouse wheel turn the wheel only while it is drawn: a hidden wheel steers nothing.
  const float dt = time().deltaTime();
  if (Shownow) {
    // A game controller's stick out of its dead zone sets the wheel where it points: full
    // over is the wheel's limit.
    if (const float stick = input().stick(); stick != 0.f) {
      wheelAngle = std::clamp(-stick * limit(), -limit(), limit());
      scrollHeld = false;
      return;
    }
    if (const int dir = keyDirection(); dir != 0) {
      // Back toward the centre the wheel goes at least as fast as it returns on its own, so
      // turning the other way never feels slower than letting go.
      const float rate = wheelAngle * static_cast<float>(dir) < 0.f ? std::max(keyTurnSpeed, wheelFreeSpeed) : keyTurnSpeed;
      wheelAngle = std::clamp(wheelAngle + static_cast<float>(dir) * rate * dt, -limit(), limit());
      scrollHeld = false;
      return;
    }
    if (const float notches = input().scroll(); notches != 0.f) {
      wheelAngle = std::clamp(wheelAngle + notches * scrollStep, -limit(), limit());
      scrollHeld = std::fabs(wheelAngle) > 1e-3f;
      if (!scrollHeld) wheelAngle = 0.f;
    }
    if (scrollHeld) return;
  }
  // Any residue of the finger's sums goes as well, so a released wheel rests at exactly 0.
  if (wheelAngle != 0.f) {
    const float s = wheelFreeSpeed * dt;
    if (s > std::fabs(wheelAngle)) {
      wheelAngle = 0.f;
    } else {
      wheelAngle += wheelAngle > 0.f ? -s : s;
    }
  }
}

void steerworking::onGui() {
  if (!onScreen()) return;
  const glm::vec2 pivot(wheelPosition.x + wheelPosition.z * 0.5f + deltaPivot.x,
                        wheelPosition.y + wheelPosition.w * 0.5f + deltaPivot.y);
  engine().gui->drawRotated(wheelPosition, wheelTexture, -wheelAngle, pivot);
}

}  // namespace game
