#pragma once
#include <glm/vec2.hpp>
#include <string>

#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjectRef.h"

namespace rwd {
class ScreenWidget;
}

namespace game {

// The aircraft carousel of the aircraft selection: the aircraft stand side by side on the
// object `Bikes`, and the 3D arrows "nxt" and "prev" or the next and previous buttons of the
// GUI pass slide it sideways so that one of them faces the camera. Also the home button.
class SelectCar : public rwd::Behaviour {
 public:
  // Index (from 0) of the aircraft type shown in the carousel.
  inline static int clickCount = 0;

  // Scene values: the carousel object, its spacing in world units, the number of aircraft on
  // it, and the images of the next and previous buttons of the GUI pass.
  rwd::ObjectRef Bikes;
  int increase = 50;
  int totalBikes = 5;
  std::string next = "next";
  std::string prev = "prev";

  // The slides of the 3D arrows and of the GUI buttons, in seconds.
  static constexpr float kArrowSlide = 0.1f;
  static constexpr float kButtonSlide = 0.5f;

  // Lays out "home" and "title".
  void onStart() override;
  // A tap on a 3D arrow slides the carousel; the home button held goes to the menu; Escape
  // goes back to the menu as well. Right or D presses the GUI next button and Left or A the
  // previous one, each only while that button is drawn.
  void onFrame() override;
  // Draws the next and previous buttons and slides the carousel when one is pressed.
  void onGui() override;
  // The home button at a screen pixel (origin bottom-left).
  void MovementControl(float x, float y);
  // The point lies on a shown colour swatch ("f11" to "f13").
  bool onSwatch(glm::vec2 point);

  // One step of the carousel towards the last aircraft (the 3D arrow allows one step more than
  // the GUI button) or back towards the first.
  void stepNext(bool fromArrow);
  void stepPrev(bool fromArrow);
  // Whether the GUI pass draws the next button (not at the last aircraft) and the previous one
  // (not at the first).
  bool nextButtonShown() const;
  bool prevButtonShown() const;

 private:
  float carouselX() const;
  void slideTo(float x, float seconds);
  rwd::ObjectRef backBg_;
  rwd::ObjectRef title_;
  rwd::ObjectRef nextArrow_, prevArrow_;  // the 3D arrows "nxt" and "prev"
};

}  // namespace game
