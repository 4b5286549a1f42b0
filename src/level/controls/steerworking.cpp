#include "level/controls/steerworking.h"

#include <algorithm>
#include <cmath>

#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/overlay/Gui.h"

void steerworking::onStart() {
  const int W = screen().width;
  const int H = screen().height;
  Shownow = false;
  wheelBeingHeld = false;
  touchId = -1;
  wheelPosition = glm::vec4(W / 16, H / 2, W / 4.5f, W / 4.5f);
  wheelCenter = glm::vec2(wheelPosition.x + wheelPosition.z * 0.5f, H - wheelPosition.y - wheelPosition.w * 0.5f);
  wheelAngle = 0.f;
}

float steerworking::fingerAngle(glm::vec2 position) const {
  const glm::vec2 d = position - wheelCenter;
  const float len = std::sqrt(d.x * d.x + d.y * d.y);
  if (len <= 0.f) return 0.f;
  const float c = std::clamp(d.y / len, -1.f, 1.f);
  return std::acos(c) * 180.f / 3.14159265358979f;
}

void steerworking::onFrame() {
  input().setMultiTouchEnabled(true);
  const int H = screen().height;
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
    wheelAngle = std::clamp(wheelAngle, -maximumAngle, maximumAngle);
    wheelTempAngle = a;
    return;
  }
  // Every finger that lands on the wheel takes it; of two landing in one frame the later one keeps it.
  for (const rwd::Touch& t : input().touches()) {
    if (t.phase != rwd::TouchPhase::Began) continue;
    const glm::vec2 gui(t.position.x, H - t.position.y);
    if (rwd::Gui::contains(wheelPosition, gui)) {
      wheelBeingHeld = true;
      wheelTempAngle = fingerAngle(t.position);
      touchId = t.fingerId;
      // A finger that vanishes from the list right after landing must leave the wheel where it
      // is, not steer toward the position of an earlier grab.
      touchPosition = t.position;
    }
  }
  // Any residue of the finger's sums goes as well, so a released wheel rests at exactly 0.
  if (wheelAngle != 0.f) {
    const float s = wheelFreeSpeed * time().deltaTime();
    if (s > std::fabs(wheelAngle)) {
      wheelAngle = 0.f;
    } else {
      wheelAngle += wheelAngle > 0.f ? -s : s;
    }
  }
}

void steerworking::onGui() {
  if (!Shownow) return;
  const glm::vec2 pivot(wheelPosition.x + wheelPosition.z * 0.5f + deltaPivot.x,
                        wheelPosition.y + wheelPosition.w * 0.5f + deltaPivot.y);
  engine().gui->drawRotated(wheelPosition, wheelTexture, -wheelAngle, pivot);
}
