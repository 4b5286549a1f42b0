#pragma once
#include "platform/scene/Behaviour.h"

namespace game {

// Widget fitting, which sizes a widget to the screen.
class fittext : public rwd::Behaviour {
 public:
  // A figure of the last fitted widget.
  inline static float xval = 0.f;
  // A figure of the last fitted widget.
  inline static float xdashval = 0.f;
  // A figure of the last fitted widget.
  inline static float ydashval = 0.f;
  // A figure of the last fitted widget.
  inline static float zval = 0.f;

  // When the scene starts: scales the widget on this object from its design size on a
  // 1280-pixel page to the screen width, with its inset offset reset to (0, 0).
  void onStart() override;

  // Sets all four figures from a design rectangle: xval, xdashval, ydashval, then zfun().
  void buttoncalculations(float buttonwidth, float buttonheight, float pageres, float minscreen);
  // xval = buttonwidth / buttonheight.
  void xfun(float buttonwidth, float buttonheight);
  // xdashval = buttonwidth * minscreen / pageres.
  void xdashfun(float buttonwidth, float pageres, float minscreen);
  // ydashval = minscreen / xdashval.
  void ydashfun(float minscreen, float xdashval);
  // zval = xval * ydashval.
  void zfun();
};

}  // namespace game
