/*
 * Moves a keyboard focus round a list of buttons and recolours them to show it. A screen calls
 * set() once, then update() each frame and acts on the index it returns. Until a direction key or
 * focus() makes the focus visible, no button is tinted.
 */
#include "foundation/FocusRing.h"

#include <glm/vec4.hpp>

#include "platform/input/Input.h"
#include "platform/overlay/ScreenWidget.h"
#include "platform/scene/SceneObject.h"

namespace game {

void FocusRing::set(std::vector<rwd::ObjectRef> buttons, int first) {
  buttons_ = std::move(buttons);
  focused_ = first;
  visible_ = false;
}

bool FocusRing::shown(int index) const {
  if (index < 0 || index >= static_cast<int>(buttons_.size())) return false;
  rwd::SceneObject* o = buttons_[static_cast<std::size_t>(index)].get();
  rwd::ScreenWidget* w = rwd::widgetOf(o);
  return w && o->activeInHierarchy();
}

void FocusRing::focus(int index) {
  if (!shown(index)) return;
  focused_ = index;
  visible_ = true;
  show();
}

int FocusRing::update(const rwd::Input& in) {
  const int n = static_cast<int>(buttons_.size());
  if (n == 0) return -1;
  int step = 0;
  if (in.keyDown(rwd::Key::Up) || in.keyDown(rwd::Key::W) || in.keyDown(rwd::Key::Left) || in.keyDown(rwd::Key::A)) step = -1;
  // Tested second, so the forward step wins when both directions go down in one frame.
  if (in.keyDown(rwd::Key::Down) || in.keyDown(rwd::Key::S) || in.keyDown(rwd::Key::Right) || in.keyDown(rwd::Key::D)) step = 1;
  if (step != 0) {
    // The next shown button that way; hidden ones are passed over.
    for (int k = 1; k <= n; ++k) {
      // Adding n before the second remainder keeps the index from going negative: with 3 buttons,
      // focus 0 and step -1, -1 becomes 2. The last round, k = n, returns to the current button,
      // and if none is shown the focus stays put.
      const int at = ((focused_ + step * k) % n + n) % n;
      if (shown(at)) {
        focused_ = at;
        break;
      }
    }
    visible_ = true;
    show();
  }
  // Works even before the focus is drawn, and after a move in this same frame it presses the newly
  // focused button.
  if ((in.keyDown(rwd::Key::Enter) || in.keyDown(rwd::Key::Space)) && shown(focused_)) return focused_;
  return -1;
}

void FocusRing::paint(rwd::ScreenWidget& w, bool focused) {
  const float a = w.tint.a;
  w.setTint(focused ? glm::vec4(1.f, 0.54f, 0.f, a) : glm::vec4(1.f, 1.f, 1.f, a));
}

void FocusRing::dim(rwd::ScreenWidget& w) { w.setTint(glm::vec4(0.6f, 0.6f, 0.6f, w.tint.a)); }

void FocusRing::show() {
  if (!visible_) return;
  for (int i = 0; i < static_cast<int>(buttons_.size()); ++i) {
    rwd::ScreenWidget* w = rwd::widgetOf(buttons_[static_cast<std::size_t>(i)]);
    if (!w) continue;
    if (i == focused_) {
      paint(*w, true);
    } else {
      dim(*w);
    }
  }
}

void FocusRing::clear() {
  visible_ = false;
  for (const rwd::ObjectRef& b : buttons_) {
    if (rwd::ScreenWidget* w = rwd::widgetOf(b)) paint(*w, false);
  }
}

}  // namespace game
