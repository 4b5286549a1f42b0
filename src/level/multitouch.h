#pragma once
#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjectRef.h"

// The pedal controls: polls the accelerate and brake pedals and the arrow keys every frame.
// Its static members are shared game state: they live for the whole process and keep their
// values across scene changes; resetSharedState() puts them back to the values below.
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
};
