#pragma once
#include <glm/vec4.hpp>
#include <string>

#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjectRef.h"

namespace game {

// A waiting screen's spinner: a picture turning clockwise over a full-screen background, with
// the screen's text beside it. The start-up spinner (xmlloading) and the loading screen
// (Loading) are both one.
class Spinner : public rwd::Behaviour {
 public:
  // Turn speed in degrees per second (clockwise on screen).
  static constexpr float kDegreesPerSecond = 100.f;

  // Scene values: the screen text "loadText", the full-screen widget "wheel" and the spinner
  // picture.
  rwd::ObjectRef loadingtext;
  rwd::ObjectRef bgtexture;
  std::string wheelTexture;
  // Where the spinner is drawn in the GUI pass (x, y, w, h; origin top-left).
  glm::vec4 wheelPosition{0.f};
  // The spinner's turn in degrees, clockwise; 10 when the component is created.
  float angle = 10.f;

  // When the scene starts: places the text, stretches the background and lays out the spinner.
  void onStart() override;
  // Every frame: turns the spinner by kDegreesPerSecond.
  void onFrame() override;
  // During the GUI pass: draws the spinner turned about its centre.
  void onGui() override;
};

}  // namespace game
