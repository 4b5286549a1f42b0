#include "foundation/Loading.h"

#include "platform/overlay/ScreenWidget.h"
#include "platform/scene/Scenes.h"

namespace game {

void Loading::onStart() {
  Spinner::onStart();
  const int W = screen().width;
  if (auto* w = rwd::widgetOf(wheelbase)) {
    w->setInset(W / 2.3f, static_cast<float>(W / 5), static_cast<float>(W / 10), static_cast<float>(W / 10));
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
