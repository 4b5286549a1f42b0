/*
 * Polls touches, the held pointer and the up and down keys each frame and turns them into static
 * accelerate and brake flags. Every position goes through one hit-test method, which also handles
 * the gear widget and the steering area. That area is computed once at start, before the first
 * frame tests against it.
 */
#include "level/controls/multitouch1.h"

#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/log/Log.h"
#include "platform/overlay/Gui.h"
#include "platform/overlay/ScreenWidget.h"
#include "platform/scene/SceneObject.h"

namespace game {

namespace {

}  // namespace

void multitouch1::UpdateSettings() {
  const int W = screen().width;
  const int H = screen().height;
  pos = glm::vec2(W / 8, H / 2);
  // On a 1920x1080 screen with the default size, the centre (240, 540) gives a rect of (176, 476,
  // 128, 128).
  rect = glm::vec4(pos.x - size.x * 0.5f, pos.y - size.y * 0.5f, size.x, size.y);
  pivot = glm::vec2(rect.x + rect.z * 0.5f, rect.y + rect.w * 0.5f);
}

void multitouch1::onStart() {
  const int W = screen().width;
  gearG = false;
  UpdateSettings();
  // Both sides derive from the width, keeping the buttons square; integer division drops
  // fractions, so a width of 1000 gives 166 and 83.
  const float big = static_cast<float>(W / 6);
  const float small = static_cast<float>(W / 12);
  if (auto* w = widgetOf(GDrivee)) w->setInset(0.f, 0.f, big, big);
  if (auto* w = widgetOf(Gbrake)) w->setInset(0.f, 0.f, small, small);
  if (auto* w = widgetOf(Ggear)) w->setInset(0.f, 0.f, small, small);
}

void multitouch1::onFrame() {
  rwd::Log::info(std::string("value of gear") + (gearG ? "true" : "false"));
  // Clearing must come before the polling: the hit tests only ever set these flags, so a released
  // pedal would otherwise stay on.
  accelG = false;
  deAccelG = false;
  input().setMultiTouchEnabled(true);
  for (const rwd::Touch& t : input().touches()) MovementControl(t.position);
  if (input().pointerHeld()) MovementControl(input().pointerPosition());
  if (input().key(rwd::Key::Up)) {
    accelG = true;
    rwd::Log::info("SpaceGotPressed");
  }
  if (input().key(rwd::Key::Down)) {
    deAccelG = true;
    rwd::Log::info("SpaceGotPressed");
  }
}

void multitouch1::MovementControl(glm::vec2 position) {
  if (auto* w = widgetOf(GDrivee); w && w->hitTest(position)) {
    accelG = true;
    rwd::Log::info("accelaration");
  }
  if (auto* w = widgetOf(Gbrake); w && w->hitTest(position)) {
    deAccelG = true;
    rwd::Log::info("deaccelaration");
  }
  if (auto* w = widgetOf(Ggear); w && w->hitTest(position)) gearG = !gearG;
  // The far edges are excluded: x from 176 up to but not including 304 hits in the 1920-wide
  // example.
  if (position.x >= rect.x && position.x < rect.x + rect.z && position.y >= rect.y && position.y < rect.y + rect.w) {
    steertouch = true;
    rwd::Log::info("steer touch");
  }
}

void multitouch1::onGui() {
  rwd::Gui* gui = engine().gui;
  if (!steertouch) return;
  const glm::mat3 saved = gui->matrix();
  gui->rotateAroundPivot(angle, pivot);
  gui->setMatrix(saved);
}

}  // namespace game
