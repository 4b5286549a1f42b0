#include "foundation/Loading.h"

#include "platform/overlay/ScreenWidget.h"
#include "platform/scene/Scenes.h"

namespace game {

void Loading::onStart() {
  Spinner::onStart();
  const int W = screen().width, H = screen().height;
  // The base stands W/5 up from the bottom, under the spinner; on a screen much wider than 16:9
  // that is clear above the spinner, and there it goes to the spinner's centre instead.
  if (auto* w = rwd::widgetOf(wheelbase)) {
    const float side = static_cast<float>(W / 10);
    w->setInset(W / 2.3f, static_cast<float>(W / 5), side, side);
    const glm::vec4 r = w->screenRect(W, H);  // where the scene's anchor and that inset put it
    const float spinnerBottom = static_cast<float>(H) - (wheelPosition.y + wheelPosition.w);  // origin bottom-left
    const float spinnerTop = static_cast<float>(H) - wheelPosition.y;
    if (r.y < spinnerBottom || r.y + r.w > spinnerTop) {
      const glm::vec2 want{wheelPosition.x + (wheelPosition.z - r.z) * 0.5f, spinnerBottom + (wheelPosition.w - r.w) * 0.5f};
      w->setInset(W / 2.3f + want.x - r.x, static_cast<float>(W / 5) + want.y - r.y, side, side);
    }
  }
}

void Loading::onFrame() {
  Spinner::onFrame();
  // Every scene ships with the game, so the target is ready at once; the screen still shows
  // for the whole second.
  if (!waiting_) {
    waiting_ = true;
    startRoutine(wait());
  }
}

rwd::Routine Loading::wait() {
  co_await rwd::WaitSeconds{1.f};
  // A name that matches no scene is logged by the scene manager and the spinner turns on.
  scenes().load(levelName);
}

}  // namespace game
