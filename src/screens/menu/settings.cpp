/*
 * Builds the settings screen in one pass at start, then polls for a way out. Each widget is looked
 * up and paired with its inset, and those found are sized before their tweens are queued. A
 * missing widget costs a warning and is skipped from then on. Each frame, Escape or a pointer held
 * over home loads the main menu.
 */
#include "screens/menu/settings.h"

#include <string>

#include "foundation/SceneNames.h"
#include "platform/log/Log.h"
#include "platform/overlay/ScreenWidget.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Tweens.h"

namespace game {

namespace {

rwd::ScreenWidget* widgetOf(const rwd::ObjectRef& ref, const char* name) {
  rwd::SceneObject* o = ref.get();
  auto* w = rwd::widgetOf(o);
  if (!w) rwd::Log::warning(std::string("Settings layout: no widget \"") + name + "\" in the scene");
  return w;
}

}  // namespace

void settings::onStart() {
  const int W = screen().width, H = screen().height;
  const float fw = static_cast<float>(W);
  // Sizes written W / n are divided as ints before the conversion, so the fraction is lost, while
  // fw / n keeps it: at a width of 1000, W / 60 gives 16 but fw / 6.5f about 153.8.
  const auto i = [](int v) { return static_cast<float>(v); };
  struct Part {
    rwd::ScreenWidget* w;
    glm::vec4 inset;
  };
  Part bg{widgetOf(settingsBg, "settingsBG"), {0.f, 0.f, fw, i(H)}};
  Part prod{widgetOf(production, "production"), {0.f, 0.f, fw / 6.5f, i(W / 20)}};
  Part games{widgetOf(mGamesBtn, "Mgames"), {0.f, 0.f, i(W / 10), i(W / 18)}};
  Part head{widgetOf(title, "settingsTitle"), {0.f, 0.f, fw / 3.0f, fw / 8.5f}};
  Part logo{widgetOf(zelvoLog, "zelvologo"), {0.f, 0.f, fw / 3.8f, i(W / 10)}};
  Part roll{widgetOf(vantaroll, "vantaroll"), {0.f, 0.f, i(W / 6), i(W / 8)}};
  Part gplus{widgetOf(google, "G+"), {0.f, 0.f, i(W / 20), i(W / 20)}};
  Part site{widgetOf(web, "web"), {0.f, 0.f, fw / 9.0f, fw / 28.0f}};
  Part sound{widgetOf(mute, "mute"), {0.f, 0.f, i(W / 10), i(W / 18)}};
  Part copy{widgetOf(copyright, "copyright"), {0.f, 0.f, i(W / 4), i(W / 60)}};
  Part reset{widgetOf(resetbutton, "reset"), {0.f, 0.f, i(W / 10), i(W / 18)}};
  Part fb{widgetOf(ShareonFB, "FB"), {0.f, 0.f, i(W / 20), i(W / 20)}};
  Part home{widgetOf(homebtn, "home"), {0.f, 0.f, i(W / 10), i(W / 18)}};
  Part tw{widgetOf(twit, "twitter"), {0.f, 0.f, i(W / 20), i(W / 20)}};
  for (Part* p : {&bg, &prod, &games, &head, &logo, &roll, &gplus, &site, &sound, &copy, &reset, &fb, &home, &tw}) {
    if (p->w) p->w->setInset(p->inset);
  }

  rwd::Tweens& tweens = *engine().tweens;
  using rwd::Easing;
  const auto fade = [&](Part& p, float delay) {
    if (p.w) tweens.fade(*p.w, 1.f, {0.5f, delay, Easing::EaseInCubic});
  };
  const auto move = [&](Part& p, float y, float delay) {
    if (p.w) tweens.moveY(*p.w, y, {1.f, delay, Easing::EaseOutElastic});
  };
  // The delays set the sequence, not the order of calls: the title starts fading and moving
  // together at 0.5 s, and the last move starts at 3.1 s and ends at 4.1 s.
  fade(bg, 0.f);
  fade(head, 0.5f);
  fade(roll, 0.8f);
  fade(prod, 1.f);
  fade(logo, 1.2f);
  fade(copy, 1.4f);
  fade(site, 1.8f);
  move(head, _titlePos.y, 0.5f);
  move(reset, _resetButtonPos.y, 2.f);
  move(sound, _mutePos.y, 2.2f);
  move(home, _homeBtnPos.y, 2.4f);
  move(games, _mGamesPos.y, 2.6f);
  move(fb, _fbPos.y, 2.7f);
  move(gplus, _googlePos.y, 2.9f);
  move(tw, _twitPos.y, 3.1f);
}

void settings::onFrame() {
  // Returning here keeps a pointer held on home from asking for the menu a second time in the same
  // frame.
  if (input().keyDown(rwd::Key::Escape)) {
    scenes().load(scene::kMenu);
    return;
  }
  // Tests the held state, not the press, so a finger that slides onto home also counts.
  if (input().pointerHeld()) MovementControl(input().pointerPosition());
}

void settings::MovementControl(glm::vec2 position) {
  rwd::SceneObject* o = homebtn.get();
  auto* w = rwd::widgetOf(o);
  if (w && w->hitTest(position)) {
    w->setTint(selectedOverColor);
    scenes().load(scene::kMenu);
  }
}

}  // namespace game
