#pragma once
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjectRef.h"

namespace rwd {
class ScreenWidget;
}

namespace game {

// The pedal controls: polls the accelerate and brake pedals, the arrow and W/S keys and the
// mouse's right button every frame, and tints a pedal while it is pressed.
class multitouch : public rwd::Behaviour {
 public:
  // Accelerate: a finger or the mouse is on the accelerate pedal, the up arrow or W is held, or
  // the mouse's right button is held while the controls are shown.
  inline static bool accelG = false;
  // Brake: a finger or the mouse is on the brake pedal, or the down arrow or S is held.
  inline static bool deAccelG = false;
  // Reverse gear for the ground dynamics; no control sets it.
  inline static bool gearG = false;
  // The group of the driving controls (declared as the class's scene need).
  static constexpr const char* kControlsName = "NewPlayareabtns";
  // The group "NewPlayareabtns" whose shown flag enables the pedals.
  inline static rwd::ObjectRef controls;

  // Tint of a pedal while it is pressed: darker, as a pedal pushed into its well.
  static constexpr glm::vec4 kPressedTint{0.62f, 0.62f, 0.62f, 1.f};
  // Size of a pressed pedal against its size at rest.
  static constexpr float kPressedScale = 0.92f;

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

 private:
  // Draws a pedal pressed or at rest; `rest` is its inset at rest.
  static void showPressed(rwd::ScreenWidget* w, const glm::vec4& rest, bool pressed);
  // The pedals' insets at rest, set when the scene starts.
  glm::vec4 accelInset_{0.f};
  glm::vec4 brakeInset_{0.f};
};

}  // namespace game
