/*
 * Lays out the start-up text, background and spinner from the screen size, then turns the spinner
 * each frame and draws it in the GUI pass from the stored angle and rectangle.
 */
#include "foundation/xmlloading.h"

#include "platform/overlay/Gui.h"
#include "platform/overlay/ScreenText.h"
#include "platform/overlay/ScreenWidget.h"
#include "platform/scene/Scenes.h"
#include "platform/scene/SceneObject.h"

void xmlloading::onStart() {
  const int W = screen().width;
  const int H = screen().height;
  // A reference set by the scene wins; the lookup by name only fills an empty one.
  if (!loadingtext) loadingtext = scenes().findIncludingHidden("loadText");
  if (!bgtexture) bgtexture = scenes().findIncludingHidden("wheel");
  if (rwd::SceneObject* o = loadingtext.get()) {
    if (auto* t = o->getComponent<rwd::ScreenText>()) t->setOffset({static_cast<float>(W / 2.2), static_cast<float>(W / 2)});
  }
  if (rwd::SceneObject* o = bgtexture.get()) {
    if (auto* w = o->getComponent<rwd::ScreenWidget>()) w->setInset(0.f, 0.f, static_cast<float>(W), static_cast<float>(H));
  }
  // The vertical figures follow the width too: 1280 wide gives x about 556.5, and y, width and
  // height 256.
  wheelPosition = {static_cast<float>(W / 2.3), static_cast<float>(W / 5), static_cast<float>(W / 5), static_cast<float>(W / 5)};
}

void xmlloading::onFrame() { angle += kDegreesPerSecond * time().deltaTime(); }

void xmlloading::onGui() {
  const glm::vec2 pivot(wheelPosition.x + wheelPosition.z * 0.5f, wheelPosition.y + wheelPosition.w * 0.5f);
  engine().gui->drawRotated(wheelPosition, wheelTexture, angle, pivot);
}
