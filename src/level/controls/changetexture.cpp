#include "level/controls/changetexture.h"

#include <algorithm>

#include "level/controller/JControlledCar.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/overlay/Gui.h"
#include "platform/overlay/GuiStyle.h"
#include "platform/overlay/ScreenWidget.h"
#include "platform/scene/SceneObject.h"

namespace game {

rwd::ScreenWidget* changetexture::knob() const {
  rwd::SceneObject* o = gear.get();
  return rwd::widgetOf(o);
}

rwd::ScreenWidget* changetexture::slot() const {
  rwd::SceneObject* o = gearset.get();
  return rwd::widgetOf(o);
}

void changetexture::onStart() {
  const int W = screen().width;
  input().setMultiTouchEnabled(true);
  rwd::ScreenWidget* s = slot();
  rwd::ScreenWidget* k = knob();
  if (!k && gear) k = gear->addComponent<rwd::ScreenWidget>();
  const int level = JControlledCar::currentlevel;
  if (k) {
    k->setImage(JControlledCar::isNightLevel(level) ? "bup1" : "bup");
    // The knob is placed relative to the slot's anchor, so it shares it and sits above it.
    if (s) {
      k->setAnchor(s->anchor);
      k->layer = s->layer + 1.f;
    }
  }
  sw_ = static_cast<float>(W / 20);
  if (s) s->setInset(static_cast<float>(W / 35), 0.f, sw_, W / 7.0f);
  sh_ = W / 7.0f;
  if (k) k->setInset(sw_ / 45.f, sh_ / 1.5f, static_cast<float>(W / 10), static_cast<float>(W / 15));
  swipegear = false;
  park = false;
}

void changetexture::selectGear(bool reverse) {
  const int W = screen().width;
  if (rwd::ScreenWidget* k = knob()) {
    k->setInset(k->inset.x, reverse ? sh_ / -9.0f : sh_ / 1.5f, static_cast<float>(W / 10), static_cast<float>(W / 15));
  }
  isdown = reverse;
  isup = !reverse;
  swipegear = reverse;
}

void changetexture::onFrame() {
  rwd::ScreenWidget* s = slot();
  if (!s) return;
  // R is a gear selector, not a button to hold: one press selects reverse, the next forward.
  // Like the lever it only works while the lever is shown.
  if (input().keyDown(rwd::Key::R) && s->shown()) selectGear(!swipegear);
  // A lever that is not on the screen (intro, pause panel) cannot be moved.
  if (!s->shown() || input().touchCount() == 0) return;
  const int W = screen().width;
  for (const rwd::Touch& t : input().touches()) {
    if (!s->hitTest(t.position)) continue;
    switch (t.phase) {
      case rwd::TouchPhase::Began:
        pos1 = t.position;
        break;
      case rwd::TouchPhase::Ended:
        pos2 = t.position;
        break;
      case rwd::TouchPhase::Moved: {
        const float d = pos1.y - t.position.y;
        rwd::ScreenWidget* k = knob();
        if (d >= kSwipe) {
          if (k) k->setInset(k->inset.x, sh_ / -9.0f, static_cast<float>(W / 10), static_cast<float>(W / 15));
          isdown = true;
          isup = false;
          swipegear = true;
        }
        if (d <= -kSwipe) {
          if (k) k->setInset(k->inset.x, sh_ / 1.5f, static_cast<float>(W / 10), static_cast<float>(W / 15));
          isup = true;
          isdown = false;
          swipegear = false;
        }
        break;
      }
      default:
        break;
    }
  }
}

void changetexture::onGui() {
  rwd::Gui* gui = engine().gui;
  rwd::ScreenWidget* k = knob();
  if (!k || !k->shown()) return;
  const int H = screen().height;
  const glm::vec4 r = k->screenRect();
  rwd::GuiStyle style;
  style.alignment = rwd::TextAlign::MiddleCenter;
  // On the knob's dark centre cap: white for forward, a warning red for reverse.
  style.textColor = swipegear ? glm::vec4(1.f, 0.35f, 0.28f, 1.f) : glm::vec4(1.f);
  style.fontSize = std::max(8, static_cast<int>(r.w * 0.5f));
  gui->label(glm::vec4(r.x, static_cast<float>(H) - r.y - r.w, r.z, r.w), gearLetter(swipegear), style);
}

}  // namespace game
