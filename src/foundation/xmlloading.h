#pragma once
#include <glm/vec4.hpp>
#include <string>

#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjectRef.h"

// The start-up spinner: turns while the remote configuration downloads. It loads nothing
// itself; the download decides when the start-up scene ends.
class xmlloading : public rwd::Behaviour {
 public:
  // Turn speed in degrees per second (clockwise on screen).
  static constexpr float kDegreesPerSecond = 100.f;

  // Scene value: the screen text "loadText".
  rwd::ObjectRef loadingtext;
  // Scene value: the widget "wheel", stretched over the whole screen.
  rwd::ObjectRef bgtexture;
  // Scene value: the spinner picture.
  std::string wheelTexture;
  // Where the spinner is drawn, as a GUI-pass rectangle (origin top-left).
  glm::vec4 wheelPosition{0.f};
  // The spinner's current turn in degrees; 10 when the component is created.
  float angle = 10.f;

  // When the scene starts: places the text, stretches the background and lays out the spinner.
  void onStart() override;
  // Every frame: turns the spinner by 100 degrees a second.
  void onFrame() override;
  // During the GUI pass: draws the spinner turned about its centre.
  void onGui() override;
};
