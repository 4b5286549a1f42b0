#include "foundation/Spinner.h"

#include <algorithm>

#include "platform/overlay/Gui.h"
#include "platform/overlay/ScreenText.h"
#include "platform/overlay/ScreenWidget.h"
#include "platform/scene/SceneObject.h"

namespace game {

void Spinner::onStart() {
  const int W = screen().width, H = screen().height;
  const float fw = static_cast<float>(W);
  if (rwd::SceneObject* o = loadingtext.get()) {
    // W/2 up from the bottom; on a screen more than 16:9 wide that is above its top, so the text
    // stops an eighth of the height below it (which is where W/2 puts it at 16:9 exactly).
    const float up = std::min(static_cast<float>(W / 2), static_cast<float>(H) * 8.f / 9.f);
    if (auto* t = o->getComponent<rwd::ScreenText>()) t->setOffset({fw / 2.2f, up});
  }
  if (auto* w = rwd::widgetOf(bgtexture)) w->setInset(0.f, 0.f, fw, static_cast<float>(H));
  wheelPosition = {fw / 2.3f, static_cast<float>(W / 5), static_cast<float>(W / 5), static_cast<float>(W / 5)};
}

void Spinner::onFrame() { angle += kDegreesPerSecond * time().deltaTime(); }

void Spinner::onGui() {
  if (wheelTexture.empty()) return;
  const glm::vec2 centre{wheelPosition.x + wheelPosition.z * 0.5f, wheelPosition.y + wheelPosition.w * 0.5f};
  engine().gui->drawRotated(wheelPosition, wheelTexture, angle, centre);
}

}  // namespace game
