#pragma once
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjectRef.h"

namespace game {

// The second pedal variant, with its own accelerate, brake and gear toggle.
class multitouch1 : public rwd::Behaviour {
 public:
  // The second variant's accelerate flag.
  inline static bool accelG = false;
  // The second variant's brake flag.
  inline static bool deAccelG = false;
  // The second variant's gear toggle.
  inline static bool gearG = false;
  // Turn of the second variant's steering drawing; never written, so always 0.
  inline static float angle = 0.f;

  // Scene value: the object of this variant's accelerate widget.
  rwd::ObjectRef GDrivee;
  // Scene value: the object of this variant's brake widget.
  rwd::ObjectRef Gbrake;
  // Scene value: the object of this variant's gear toggle widget.
  rwd::ObjectRef Ggear;
  // Scene value: size of the steering area in pixels.
  glm::vec2 size{128.f, 128.f};
  // Centre of the steering area, in screen pixels.
  glm::vec2 pos{0.f};
  // The steering area (x, y, w, h) in screen pixels.
  glm::vec4 rect{0.f};
  // The pivot of the steering drawing: the area's centre.
  glm::vec2 pivot{0.f};
  // A finger or the pointer touched the steering area.
  bool steertouch = false;

  // When the scene starts: clears the gear toggle, lays out the area and sizes the buttons.
  void onStart() override;
  // Every frame: clears the pedal flags and sets them again from the fingers, pointer and keys.
  void onFrame() override;
  // During the GUI pass: turns the drawing orientation about the pivot and back, drawing nothing.
  void onGui() override;

  // The hits of one touch or pointer position (screen pixels); called by the frame step.
  void MovementControl(glm::vec2 position);
  // Recomputes the steering area from the screen size; called when the scene starts.
  void UpdateSettings();
};

}  // namespace game
