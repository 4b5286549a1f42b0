#include "level/controls/changetexture.h"

#include "level/controller/JControlledCar.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/overlay/ScreenWidget.h"
#include "platform/scene/SceneObject.h"

rwd::ScreenWidget* changetexture::knob() const {
  rwd::SceneObject* o = gear.get();
  return o ? o->getComponent<rwd::ScreenWidget>() : nullptr;
}

rwd::ScreenWidget* changetexture::slot() const {
  rwd::SceneObject* o = gearset.get();
  return o ? o->getComponent<rwd::ScreenWidget>() : nullptr;
}

void changetexture::onStart() {
  const int W = screen().width;
  input().setMultiTouchEnabled(true);
  rwd::ScreenWidget* s = slot();
  rwd::ScreenWidget* k = knob();
  if (!k && gear) k = gear->addComponent<rwd::ScreenWidget>();
  const int level = JControlledCar::currentlevel;
  if (k) {
    k->setImage(level == 3 || level == 9 ? "bup1" : "bup");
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

void changetexture::onFrame() {
  rwd::ScreenWidget* s = slot();
  // A lever that is not on the screen (intro, pause panel) cannot be moved.
  if (!s || !s->shown() || input().touchCount() == 0) return;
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
