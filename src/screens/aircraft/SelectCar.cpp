#include "screens/aircraft/SelectCar.h"

#include <glm/vec4.hpp>

#include "foundation/SceneNames.h"
#include "platform/log/Log.h"
#include "platform/overlay/Gui.h"
#include "platform/overlay/GuiStyle.h"
#include "platform/overlay/ScreenWidget.h"
#include "platform/scene/Scenes.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Tweens.h"
#include "screens/ScreenPick.h"

namespace game {

namespace {

// The 3D arrows are found however far they stand; the physics world caps rays at this length.
constexpr float kArrowReach = 1e6f;

}  // namespace

void SelectCar::onStart() {
  const int W = screen().width;
  backBg_ = scenes().findIncludingHidden("home");
  title_ = scenes().findIncludingHidden("title");
  nextArrow_ = scenes().findIncludingHidden("nxt");
  prevArrow_ = scenes().findIncludingHidden("prev");
  if (auto* w = widgetOf(backBg_)) w->setInset(0.f, 0.f, static_cast<float>(W / 10), static_cast<float>(W / 12));
  if (auto* w = widgetOf(title_)) w->setInset(0.f, 0.f, static_cast<float>(W / 3), static_cast<float>(W / 12));
  if (!Bikes.get()) rwd::Log::error("SelectCar: the scene sets no carousel object (Bikes)");
}

float SelectCar::carouselX() const {
  rwd::SceneObject* b = Bikes.get();
  return b ? b->position().x : 0.f;
}

void SelectCar::slideTo(float x, float seconds) {
  rwd::SceneObject* b = Bikes.get();
  if (!b || !engine().tweens) return;
  rwd::TweenOptions o;
  o.duration = seconds;
  o.easing = rwd::Easing::EaseOutExpo;
  engine().tweens->moveX(*b, x, o);
}

void SelectCar::stepNext(bool fromArrow) {
  ++clickCount;
  const float x = carouselX();
  if (x == 0.f) clickCount = 1;
  const float target = -static_cast<float>(increase * clickCount);
  // Where the carousel stops taking steps: one spacing past the empty stand beyond the last
  // aircraft (the 3D arrow's extra step leads there).
  const float end = -static_cast<float>(increase * (totalBikes + 1));
  if (fromArrow) {
    if (x > end) slideTo(target, kArrowSlide);
  } else if (x != end) {
    slideTo(target, kButtonSlide);
  }
}

void SelectCar::stepPrev(bool fromArrow) {
  const float x = carouselX();
  if (x == 0.f) return;
  --clickCount;
  // Back to the first aircraft the target is exact; otherwise one spacing from where the
  // carousel is now (a slide still running leaves it between resting points).
  const float target = clickCount <= 0 ? static_cast<float>(increase * clickCount) : x + static_cast<float>(increase);
  slideTo(target, fromArrow ? kArrowSlide : kButtonSlide);
}

bool SelectCar::nextButtonShown() const { return clickCount < totalBikes - 1; }

bool SelectCar::prevButtonShown() const { return clickCount > 0; }

void SelectCar::onFrame() {
  // The 3D arrows show only where they lead: no "prev" at the first aircraft, no "nxt" once the
  // carousel has taken its last step.
  if (rwd::SceneObject* p = prevArrow_.get(); p && p->activeSelf() != (clickCount > 0)) p->setActive(clickCount > 0);
  if (rwd::SceneObject* n = nextArrow_.get(); n && n->activeSelf() != (clickCount < totalBikes)) n->setActive(clickCount < totalBikes);
  if (input().keyDown(rwd::Key::Escape)) {
    scenes().load(scene::kMenu);
    return;
  }
  // The arrow keys (and A/D) press the GUI buttons, only where those buttons are drawn.
  if ((input().keyDown(rwd::Key::Right) || input().keyDown(rwd::Key::D)) && nextButtonShown()) stepNext(false);
  if ((input().keyDown(rwd::Key::Left) || input().keyDown(rwd::Key::A)) && prevButtonShown()) stepPrev(false);
  // Every finger's press: a thumb resting on the screen must not hide a tap on home or an arrow.
  for (const glm::vec2 p : input().pressesBegun()) {
    if (rwd::ScreenWidget* home = widgetOf(backBg_); home && home->hitTest(p)) {
      MovementControl(p.x, p.y);
      return;
    }
    // A colour swatch may be drawn over an arrow; the press is the swatch's alone.
    if (onSwatch(p)) continue;
    rwd::SceneObject* hit = ScreenPick::nearest(*this, p, kArrowReach);
    if (!hit) continue;
    if (hit->name() == "nxt" && clickCount < totalBikes) stepNext(true);
    if (hit->name() == "prev") stepPrev(true);
  }
}

bool SelectCar::onSwatch(glm::vec2 point) {
  for (const char* name : {"f11", "f12", "f13"}) {
    rwd::SceneObject* o = scenes().find(name);
    auto* w = rwd::widgetOf(o);
    if (w && w->shown() && w->hitTest(point)) return true;
  }
  return false;
}

void SelectCar::MovementControl(float x, float y) {
  rwd::ScreenWidget* home = widgetOf(backBg_);
  if (home && home->hitTest({x, y})) {
    rwd::Log::info("homebtn....");
    scenes().load(scene::kMenu);
  }
}

void SelectCar::onGui() {
  rwd::Gui* gui = engine().gui;
  const int W = screen().width;
  const int H = screen().height;
  rwd::GuiStyle style;  // no inner margin: the image fills the button
  const float side = static_cast<float>(W / 15);
  if (nextButtonShown()) {
    if (gui->button({static_cast<float>(W / 1.125), static_cast<float>(H / 2), side, side}, next, style)) stepNext(false);
  }
  if (prevButtonShown()) {
    if (gui->button({static_cast<float>(W / 30), static_cast<float>(H / 2), side, side}, prev, style)) stepPrev(false);
  }
}

}  // namespace game
