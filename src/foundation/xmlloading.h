#pragma once
#include <glm/vec4.hpp>
#include <string>

#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjectRef.h"

// The start-up spinner: the loading screen's spinner without its base, turning while the remote
// configuration downloads. It loads nothing itself; the download decides when the scene ends.
class xmlloading : public rwd::Behaviour {
 public:
  // Scene values: the screen text and the full-screen widget, and the spinner picture.
  rwd::ObjectRef loadingtext;
  rwd::ObjectRef bgtexture;
  std::string wheelTexture;
  // Where the spinner is drawn in the GUI pass (x, y, w, h; origin top-left).
  glm::vec4 wheelPosition{0.f};
  // The spinner's turn in degrees, clockwise.
  float angle = 10.f;

  // Lays out the text, the picture and the spinner for the screen size.
  void onStart() override;
  // Turns the spinner at 100 degrees per second.
  void onFrame() override;
  // Draws the spinner turned by `angle` about its centre.
  void onGui() override;
};
