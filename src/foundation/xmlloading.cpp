#include "foundation/xmlloading.h"

#include "platform/overlay/Gui.h"
#include "platform/overlay/ScreenText.h"
#include "platform/overlay/ScreenWidget.h"
#include "platform/scene/SceneObject.h"

namespace {
template <class T>
T* part(const rwd::ObjectRef& ref) {
  rwd::SceneObject* o = ref.get();
  return o ? o->getComponent<T>() : nullptr;
}
}  // namespace

void xmlloading::onStart() {
  const int W = screen().width, H = screen().height;
  const float fw = static_cast<float>(W);
  if (auto* t = part<rwd::ScreenText>(loadingtext)) t->setOffset({fw / 2.2f, static_cast<float>(W / 2)});
  if (auto* w = part<rwd::ScreenWidget>(bgtexture)) w->setInset(0.f, 0.f, fw, static_cast<float>(H));
  wheelPosition = {fw / 2.3f, static_cast<float>(W / 5), static_cast<float>(W / 5), static_cast<float>(W / 5)};
}

void xmlloading::onFrame() { angle += 100.f * time().deltaTime(); }

void xmlloading::onGui() {
  if (wheelTexture.empty()) return;
  const glm::vec2 centre{wheelPosition.x + wheelPosition.z * 0.5f, wheelPosition.y + wheelPosition.w * 0.5f};
  engine().gui->drawRotated(wheelPosition, wheelTexture, angle, centre);
}
