#include "foundation/Loading.h"

#include "platform/overlay/Gui.h"
#include "platform/overlay/ScreenText.h"
#include "platform/overlay/ScreenWidget.h"
#include "platform/scene/Scenes.h"
#include "platform/scene/SceneObject.h"

namespace {
template <class T>
T* part(const rwd::ObjectRef& ref) {
  rwd::SceneObject* o = ref.get();
  return o ? o->getComponent<T>() : nullptr;
}
}  // namespace

void Loading::onStart() {
  const int W = screen().width, H = screen().height;
  const float fw = static_cast<float>(W);
  if (auto* t = part<rwd::ScreenText>(loadingtext)) t->setOffset({fw / 2.2f, static_cast<float>(W / 2)});
  if (auto* w = part<rwd::ScreenWidget>(bgtexture)) w->setInset(0.f, 0.f, fw, static_cast<float>(H));
  wheelPosition = {fw / 2.3f, static_cast<float>(W / 5), static_cast<float>(W / 5), static_cast<float>(W / 5)};
  if (auto* w = part<rwd::ScreenWidget>(wheelbase)) {
    w->setInset(fw / 2.3f, static_cast<float>(W / 5), static_cast<float>(W / 10), static_cast<float>(W / 10));
  }
}

void Loading::onFrame() {
  angle += 100.f * time().deltaTime();
  // Every scene ships with the game, so the target is ready at once; the screen still shows
  // for the whole second.
  if (!waiting_) {
    waiting_ = true;
    startRoutine(wait());
  }
}

void Loading::onGui() {
  if (wheelTexture.empty()) return;
  const glm::vec2 centre{wheelPosition.x + wheelPosition.z * 0.5f, wheelPosition.y + wheelPosition.w * 0.5f};
  engine().gui->drawRotated(wheelPosition, wheelTexture, angle, centre);
}

rwd::Routine Loading::wait() {
  co_await rwd::WaitSeconds{1.f};
  // A name that matches no scene is logged by the scene manager and the spinner turns on.
  scenes().load(levelName);
}
