/*
 * Sets the widget's size once at start, from the screen width alone; integer division drops
 * fractions, so a width of 1023 gives 511 by 255.
 */
#include "screens/menu/promoAllignment.h"

#include "platform/log/Log.h"
#include "platform/overlay/ScreenWidget.h"
#include "platform/scene/SceneObject.h"

namespace game {

void promoAllignment::onStart() {
  rwd::SceneObject* o = promoAd.get();
  auto* w = rwd::widgetOf(o);
  if (!w) {
    rwd::Log::warning("Promotion sizing: no widget \"promo\" in the scene");
    return;
  }
  const int W = screen().width;
  w->setInset(0.f, 0.f, static_cast<float>(W / 2), static_cast<float>(W / 4));
}

}  // namespace game
