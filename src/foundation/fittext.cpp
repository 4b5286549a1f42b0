#include "foundation/fittext.h"

#include "platform/input/Screen.h"
#include "platform/log/Log.h"
#include "platform/overlay/ScreenWidget.h"
#include "platform/scene/SceneObject.h"

namespace game {

void fittext::buttoncalculations(float buttonwidth, float buttonheight, float pageres, float minscreen) {
  xfun(buttonwidth, buttonheight);
  xdashfun(buttonwidth, pageres, minscreen);
  // Reads the xdashval just set above, and zfun needs this result, so the order is fixed.
  ydashfun(minscreen, xdashval);
  zfun();
}

void fittext::xfun(float buttonwidth, float buttonheight) { xval = buttonwidth / buttonheight; }

void fittext::xdashfun(float buttonwidth, float pageres, float minscreen) { xdashval = buttonwidth * minscreen / pageres; }

void fittext::ydashfun(float minscreen, float xdash) { ydashval = minscreen / xdash; }

void fittext::zfun() { zval = xval * ydashval; }

void fittext::onStart() {
  auto* widget = object().getComponent<rwd::ScreenWidget>();
  if (!widget) {
    rwd::Log::info("fittext on \"" + object().name() + "\": no screen widget to fit");
    return;
  }
  const float bw = widget->inset.z;
  const float bh = widget->inset.w;
  const float W = static_cast<float>(screen().width);
  if (bw == 0.f || bh == 0.f) {
    // The figures divide by both sides; a flat design rectangle would turn them into
    // infinities and the size into NaN. Scaling it directly gives the same fitted size.
    rwd::Log::info("fittext on \"" + object().name() + "\": design size has a zero side, scaled directly");
    widget->setInset(0.f, 0.f, bw * W / 1280.f, bh * W / 1280.f);
    return;
  }
  buttoncalculations(bw, bh, 1280.f, 720.f);
  // A 200 by 100 design gives xval 2, xdashval 112.5, ydashval 6.4 and zval 12.8; a 1920-wide
  // screen then gives 300 by 150.
  widget->setInset(0.f, 0.f, W / ydashval, W / zval);
}

}  // namespace game
