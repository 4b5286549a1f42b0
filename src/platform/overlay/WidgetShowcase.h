#pragma once
#include <string>

#include "platform/overlay/GuiStyle.h"
#include "platform/scene/Behaviour.h"

namespace rwd {

class ScreenWidget;

// A demonstration screen for the overlay: it lays out and tweens the widgets of its scene
// ("panel", "pausebtn", "homebtn", "retrybtn", "title"), and draws a label, an image button,
// two repeat buttons that turn a rotated steering wheel, and an upright image after it.
class WidgetShowcase : public Behaviour {
 public:
  // Scene values: the font of the label and the picture of the wheel.
  std::string font = "ALLSTAR4_2";
  std::string wheel = "steeringwheel";

  // When the scene starts: sets the insets from the screen width and starts the tweens.
  void onStart() override;
  // Every frame: a press on the pause widget counts, as the screens' button pattern does.
  void onFrame() override;
  // During the GUI pass: the label, the buttons and the turned wheel.
  void onGui() override;

  int clicks = 0;        // presses of the camera button
  int widgetHits = 0;    // presses on the pause widget
  float wheelAngle = 0;  // turned by the repeat buttons

 private:
  // The widget on the named object of the scene; null (and a log line) when missing.
  ScreenWidget* widget(const char* name);
  GuiStyle labelStyle_;
};

}  // namespace rwd
