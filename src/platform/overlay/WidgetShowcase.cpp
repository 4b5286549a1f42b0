/*
 * Lays out a scene's widgets once at the start and then serves as a live test of the overlay. The
 * start step also fills the label style that the GUI pass uses, so it has to run first. Widgets
 * are sized from the screen at the start, while the GUI pass reads the screen size again on each
 * call. The counters and the wheel angle changed by input are shown by the label and the drawn
 * wheel.
 */
#include "platform/overlay/WidgetShowcase.h"

#include <cmath>
#include <string>

#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/log/Log.h"
#include "platform/overlay/Gui.h"
#include "platform/overlay/ScreenWidget.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Clock.h"
#include "platform/tween/Tweens.h"

namespace rwd {

ScreenWidget* WidgetShowcase::widget(const char* name) {
  SceneObject* o = scenes().findIncludingHidden(name);
  ScreenWidget* w = o ? o->getComponent<ScreenWidget>() : nullptr;
  if (!w) Log::info(std::string("WidgetShowcase: no widget \"") + name + "\"");
  return w;
}

void WidgetShowcase::onStart() {
  const int W = screen().width;
  const int H = screen().height;
  Tweens* tweens = engine().tweens;
  // Each widget is optional: a missing one is logged and its block skipped. Without a tween
  // service the insets are still set and nothing is animated.
  if (ScreenWidget* w = widget("panel")) {
    w->setInset(0, 0, W, H);
    if (tweens) tweens->fade(*w, 0.35f, {0.5f, 0.f, Easing::EaseInCubic});
  }
  if (ScreenWidget* w = widget("pausebtn")) w->setInset(0, 0, W / 16, W / 16);
  if (ScreenWidget* w = widget("homebtn")) {
    w->setInset(0, 0, W / 6, W / 21);
    if (tweens) tweens->moveY(*w, 0.12f, {0.5f, 0.3f, Easing::EaseOutQuint});
  }
  if (ScreenWidget* w = widget("retrybtn")) {
    w->setInset(0, 0, W / 5, W / 22);
    if (tweens) tweens->moveY(*w, 0.12f, {0.75f, 0.3f, Easing::EaseOutQuint});
  }
  if (ScreenWidget* w = widget("title")) {
    w->setInset(0, 0, W / 4.75, W / 15);
    if (tweens) {
      tweens->scale(*w, {0.05f, 0.05f}, {1.f, 0.f, Easing::EaseOutElastic});
      tweens->fade(*w, 1.f, {1.f, 0.2f, Easing::EaseInCubic});
    }
  }
  labelStyle_.font = font;
  labelStyle_.fontSize = W / 35;
  labelStyle_.textColor = {1.f, 1.f, 1.f, 1.f};
  labelStyle_.margin = {8.f, 8.f, 4.f, 4.f};
}

void WidgetShowcase::onFrame() {
  if (!input().pointerDown()) return;
  if (ScreenWidget* w = widget("pausebtn"); w && w->shown() && w->hitTest(input().pointerPosition())) ++widgetHits;
}

void WidgetShowcase::onGui() {
  Gui* gui = engine().gui;
  if (!gui) return;
  const int W = screen().width;
  const int H = screen().height;
  gui->label({W / 90, H / 2 - W / 10, W / 2, W / 20},
             "Showcase: " + std::to_string(clicks) + " clicks, " + std::to_string(widgetHits) + " hits", labelStyle_);
  GuiStyle flat;
  if (gui->button({W / 90, H / 50, W / 10, H / 10}, "camera", flat)) ++clicks;
  if (gui->repeatButton({W / 5, W / 50, W / 20, W / 20}, "rotate", flat)) wheelAngle += 1.f;
  if (gui->repeatButton({W / 8, W / 50, W / 20, W / 20}, "rotate1", flat)) wheelAngle -= 1.f;
  // The wheel sways by itself so that a still screenshot shows the turn.
  const float sway = 25.f * std::sin(time().time() * 2.f);
  // W / 16 divides whole numbers, W / 4.5 does not: at W = 1280 the wheel starts at x = 80 and is
  // 284.4 wide, with its centre at x = 222.2.
  const glm::vec4 rect(W / 16, H / 2, W / 4.5, W / 4.5);
  const glm::vec2 centre(rect.x + rect.z * 0.5f, rect.y + rect.w * 0.5f);
  // The angle is negated, then offset by 30. With wheelAngle 10 and sway 25 the wheel is drawn at
  // -35 + 30 = -5.
  gui->drawRotated(rect, wheel, -(wheelAngle + sway) + 30.f, centre);
  // Drawn after the turned wheel: stays upright.
  gui->drawTexture({W / 16 + W / 4.5 + 20, H / 2, W / 20, W / 20}, "close");
}

}  // namespace rwd
