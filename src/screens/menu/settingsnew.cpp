/*
 * Sizes the widgets from the screen's pixels, starts their entry tweens, then turns presses and
 * keys into actions each frame. The keyboard's place is one integer, focus, and the code here
 * calls showFocus after each change to it so that the highlight agrees. Taps on the sound button
 * and on the rows are picked up by those components in their own onFrame; only the keyboard
 * reaches them from here, through toggle and cycle.
 */
#include "screens/menu/settingsnew.h"

#include <algorithm>
#include <string>

#include "foundation/FocusRing.h"
#include "foundation/SceneNames.h"
#include "screens/mute.h"
#include "platform/log/Log.h"
#include "platform/overlay/ScreenWidget.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Tweens.h"
#include "screens/menu/settingtoggle.h"

namespace game {

namespace {

// The name serves only the warning; the lookup goes through the reference. The result may be null,
// so callers test it and a missing widget costs the screen just that widget.
rwd::ScreenWidget* widgetOf(const rwd::ObjectRef& ref, const char* name) {
  rwd::SceneObject* o = ref.get();
  auto* w = rwd::widgetOf(o);
  if (!w) rwd::Log::warning(std::string("Settings screen: no widget \"") + name + "\" in the scene");
  return w;
}

}  // namespace

void settingsnew::onStart() {
  const int W = screen().width, H = screen().height;
  const float fw = static_cast<float>(W);
  rwd::ScreenWidget* bg = widgetOf(background, "BG");
  rwd::ScreenWidget* sound = widgetOf(mute, "mute");
  rwd::ScreenWidget* homeBtn = widgetOf(home, "home");
  rwd::ScreenWidget* caption = widgetOf(lvltext, "leveltext");
  if (bg) bg->setInset(0.f, 0.f, fw, static_cast<float>(H));
  if (sound) sound->setInset(0.f, 0.f, static_cast<float>(W / 5), static_cast<float>(W / 22));
  if (homeBtn) homeBtn->setInset(0.f, 0.f, static_cast<float>(W / 7), static_cast<float>(W / 21));
  if (caption) caption->setInset(0.f, 0.f, static_cast<float>(W / 4), static_cast<float>(W / 12));

  rwd::Tweens& tw = *engine().tweens;
  using rwd::Easing;
  if (bg) tw.fade(*bg, 1.f, {0.5f, 0.f, Easing::EaseInCubic});
  if (homeBtn) tw.moveY(*homeBtn, _homepos.y, {0.5f, 1.f, Easing::EaseOutQuint});
  if (sound) tw.moveY(*sound, _mutepos.y, {1.5f, 1.f, Easing::EaseOutQuint});
  if (caption) tw.moveY(*caption, _lvltxtpos.y, {0.5f, 1.f, Easing::EaseOutQuint});

  // The rows stand in a column under the home and sound buttons, each W/3.2 x W/26, centred;
  // on a screen wider than about 2:1 that is taller than the column's pitch (0.08 H), and the
  // rows are scaled down to leave a gap between them.
  const float fit = std::min(1.f, 0.072f * static_cast<float>(H) / (fw / 26.f));
  // Both sides shrink by the same factor, so a row keeps its proportions. At 1920 x 1080 the
  // height is 73.8 against a limit of 77.8, so fit stays 1 and a row is 600 wide; at 2400 x 1080
  // it would be 92.3, so fit is about 0.84 and the row about 632 x 77.8.
  const float rw = fw / 3.2f * fit, rh = fw / 26.f * fit;
  for (const rwd::ObjectRef& r : rows) {
    rwd::SceneObject* o = r.get();
    if (auto* w = rwd::widgetOf(o)) {
      w->setInset(-rw / 2.f, -rh / 2.f, rw, rh);
      // In with the screen's background, not over it.
      tw.fade(*w, 1.f, {0.5f, 0.f, Easing::EaseInCubic});
    }
  }
  focus = kFirstRowStop;
  showFocus();
}

void settingsnew::showFocus() {
  for (std::size_t i = 0; i < rows.size(); ++i) {
    rwd::SceneObject* o = rows[i].get();
    // Row i is stop i + 2. Unfocused rows are painted too, which clears the highlight from the
    // stop just left.
    if (auto* t = o ? o->getComponent<settingtoggle>() : nullptr) t->setFocused(static_cast<int>(i) + kFirstRowStop == focus);
  }
  if (rwd::ScreenWidget* w = rwd::widgetOf(home)) FocusRing::paint(*w, focus == kHomeStop);
  if (rwd::ScreenWidget* w = rwd::widgetOf(mute)) FocusRing::paint(*w, focus == kSoundStop);
}

void settingsnew::onFrame() {
  if (input().keyDown(rwd::Key::Escape)) {
    scenes().load(scene::kMenu);
    // Leaves before presses and focus keys are looked at, so nothing else here acts in the frame
    // that goes home.
    return;
  }
  // Every finger's press: a thumb resting on the screen must not hide a tap.
  for (const glm::vec2 p : input().pressesBegun()) MovementControl(p);
  const int n = static_cast<int>(rows.size()) + kFirstRowStop;
  rwd::Input& in = input();
  if (in.keyDown(rwd::Key::Up) || in.keyDown(rwd::Key::W)) {
    // Adding n - 1 steps back without going negative: with four rows n is 6, and Up from home (0)
    // gives 5, the last row.
    focus = (focus + n - 1) % n;
    showFocus();
  } else if (in.keyDown(rwd::Key::Down) || in.keyDown(rwd::Key::S)) {
    focus = (focus + 1) % n;
    showFocus();
  } else if (focus < kFirstRowStop) {
    if (!in.keyDown(rwd::Key::Enter) && !in.keyDown(rwd::Key::Space)) return;
    if (focus == kHomeStop) {
      scenes().load(scene::kMenu);
    } else if (rwd::SceneObject* o = mute.get()) {
      // The qualifier is needed: inside this class plain mute is the widget reference, which hides
      // the type.
      if (auto* m = o->getComponent<game::mute>()) m->toggle();
    }
  } else {
    const bool back = in.keyDown(rwd::Key::Left) || in.keyDown(rwd::Key::A);
    const bool on =
        in.keyDown(rwd::Key::Enter) || in.keyDown(rwd::Key::Space) || in.keyDown(rwd::Key::Right) || in.keyDown(rwd::Key::D);
    rwd::SceneObject* o = rows[static_cast<std::size_t>(focus - kFirstRowStop)].get();
    auto* t = o ? o->getComponent<settingtoggle>() : nullptr;
    // Left or A wins when a forward key goes down in the same frame.
    if (t && (back || on)) t->cycle(back ? -1 : 1);
  }
}

void settingsnew::MovementControl(glm::vec2 position) {
  rwd::SceneObject* o = home.get();
  auto* w = rwd::widgetOf(o);
  if (w && w->hitTest(position)) {
    rwd::Log::info("homebtn....");
    scenes().load(scene::kMenu);
  }
}

}  // namespace game
