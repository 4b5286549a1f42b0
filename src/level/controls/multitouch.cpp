#include "level/controls/multitouch.h"

#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/overlay/ScreenWidget.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Scenes.h"

namespace game {

namespace {

}  // namespace

void multitouch::onStart() {
  const int W = screen().width;
  const int H = screen().height;
  gearG = false;
  if (auto* w = widgetOf(GDrivee)) w->setInset(0.f, 0.f, static_cast<float>(W / 9), H / 3.5f);
  if (auto* w = widgetOf(Gbrake)) w->setInset(0.f, 0.f, static_cast<float>(W / 12), static_cast<float>(H / 6));
  if (auto* w = widgetOf(GDrivee)) accelInset_ = w->inset;
  if (auto* w = widgetOf(Gbrake)) brakeInset_ = w->inset;
  // The driving-controls holder may have hidden the group already, so hidden objects count.
  controls = scenes().findIncludingHidden(kControlsName);
  if (rwd::SceneObject* group = controls.get()) group->setActive(false);
}

void multitouch::onFrame() {
  accelG = false;
  deAccelG = false;
  input().setMultiTouchEnabled(true);
  for (const rwd::Touch& t : input().touches()) MovementControl(t.position);
  if (input().pointerHeld()) MovementControl(input().pointerPosition());
  if (input().key(rwd::Key::Up) || input().key(rwd::Key::W)) accelG = true;
  if (input().key(rwd::Key::Down) || input().key(rwd::Key::S)) deAccelG = true;
  // The mouse's right button holds the accelerate pedal wherever the pointer is, so a mouse
  // player can drive and turn the wheel with the left button at once. It is a pedal, so it
  // works only while the driving controls are shown.
  rwd::SceneObject* group = controls.get();
  if (input().key(rwd::Key::RightButton) && group && group->activeInHierarchy()) accelG = true;
  showPressed(widgetOf(GDrivee), accelInset_, accelG);
  showPressed(widgetOf(Gbrake), brakeInset_, deAccelG);
}

// A pressed pedal sinks: a little smaller about its centre and darker, as if pushed into its well.
void multitouch::showPressed(rwd::ScreenWidget* w, const glm::vec4& rest, bool pressed) {
  if (!w) return;
  w->setTint(pressed ? kPressedTint : glm::vec4(1.f));
  if (rest.z <= 0.f || rest.w <= 0.f) return;
  const float k = pressed ? kPressedScale : 1.f;
  const float dw = rest.z * (1.f - k), dh = rest.w * (1.f - k);
  w->setInset(rest.x + dw * 0.5f, rest.y + dh * 0.5f, rest.z - dw, rest.w - dh);
}

void multitouch::MovementControl(glm::vec2 position) {
  rwd::SceneObject* group = controls.get();
  if (!group || !group->activeInHierarchy()) return;
  if (auto* w = widgetOf(GDrivee); w && w->hitTest(position)) accelG = true;
  if (auto* w = widgetOf(Gbrake); w && w->hitTest(position)) deAccelG = true;
}

}  // namespace game
