#include "level/controls/multitouch.h"

#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/overlay/ScreenWidget.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Scenes.h"

namespace {

rwd::ScreenWidget* widgetOf(const rwd::ObjectRef& ref) {
  rwd::SceneObject* o = ref.get();
  return o ? o->getComponent<rwd::ScreenWidget>() : nullptr;
}

}  // namespace

void multitouch::onStart() {
  const int W = screen().width;
  const int H = screen().height;
  gearG = false;
  if (auto* w = widgetOf(GDrivee)) w->setInset(0.f, 0.f, static_cast<float>(W / 9), H / 3.5f);
  if (auto* w = widgetOf(Gbrake)) w->setInset(0.f, 0.f, static_cast<float>(W / 12), static_cast<float>(H / 6));
  // The driving-controls holder may have hidden the group already, so hidden objects count.
  controls = scenes().findIncludingHidden("NewPlayareabtns");
  if (rwd::SceneObject* group = controls.get()) group->setActive(false);
}

void multitouch::onFrame() {
  accelG = false;
  deAccelG = false;
  input().setMultiTouchEnabled(true);
  for (const rwd::Touch& t : input().touches()) MovementControl(t.position);
  if (input().pointerHeld()) MovementControl(input().pointerPosition());
  if (input().key(rwd::Key::Up)) accelG = true;
  if (input().key(rwd::Key::Down)) deAccelG = true;
}

void multitouch::MovementControl(glm::vec2 position) {
  rwd::SceneObject* group = controls.get();
  if (!group || !group->activeInHierarchy()) return;
  if (auto* w = widgetOf(GDrivee); w && w->hitTest(position)) accelG = true;
  if (auto* w = widgetOf(Gbrake); w && w->hitTest(position)) deAccelG = true;
}
