#pragma once
#include <glm/vec2.hpp>

#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjectRef.h"

// The pedal controls: polls the accelerate and brake pedals and the arrow keys every frame.
class multitouch : public rwd::Behaviour {
 public:
  // Accelerate: a finger or the mouse is on the accelerate pedal, or the up arrow is held.
  inline static bool accelG = false;
  // Brake: a finger or the mouse is on the brake pedal, or the down arrow is held.
  inline static bool deAccelG = false;
  // Reverse gear for the ground dynamics; no control sets it.
  inline static bool gearG = false;
  // The group "NewPlayareabtns" whose shown flag enables the pedals.
  inline static rwd::ObjectRef controls;

  // Scene value: the object of the accelerate pedal's widget.
  rwd::ObjectRef GDrivee;
  // Scene value: the object of the brake pedal's widget.
  rwd::ObjectRef Gbrake;

  // When the scene starts: sizes the pedals, finds the controls group and hides it.
  void onStart() override;
  // Every frame: clears the pedal flags and sets them again from every finger, the pointer and
  // the arrow keys.
  void onFrame() override;
  // Sets the pedal flags hit by a touch or pointer position (screen pixels); called by the frame
  // step for every finger and for the held pointer.
  void MovementControl(glm::vec2 position);
};
