#pragma once
#include <glm/vec2.hpp>

#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjectRef.h"

namespace rwd {
class ScreenWidget;
}

namespace game {

// The gear lever: a downward swipe selects reverse, an upward one forward; the R key flips it.
// The knob carries the letter of the gear it is in: F forward, R reverse, as on the slot.
class changetexture : public rwd::Behaviour {
 public:
  // Reverse is selected on the gear lever.
  inline static bool swipegear = false;
  // Parking brake; no control sets it.
  inline static bool park = false;

  // A swipe this long (pixels, up or down) moves the lever.
  static constexpr float kSwipe = 2.f;

  // Scene value: the lever knob's object; it gets its widget when the scene starts.
  rwd::ObjectRef gear;
  // Scene value: the object of the slot widget that takes the swipes.
  rwd::ObjectRef gearset;
  // Where the current swipe began, in screen pixels.
  glm::vec2 pos1{0.f};
  // Where the last swipe ended, in screen pixels.
  glm::vec2 pos2{0.f};
  // The knob is down (reverse).
  bool isdown = false;
  // The knob is up (forward).
  bool isup = false;

  // When the scene starts: gives the knob its widget and image, lays out slot and knob, forward.
  void onStart() override;
  // Every frame: every finger on the slot starts, ends or moves a swipe; R flips the gear.
  void onFrame() override;
  // During the GUI pass: the gear's letter on the knob while the lever is shown.
  void onGui() override;
  // Moves the knob to reverse (down) or forward (up) and publishes the choice.
  void selectGear(bool reverse);
  // The letter drawn on the knob for the selected gear.
  static const char* gearLetter(bool reverse) { return reverse ? "R" : "F"; }

 private:
  // The knob's widget, or null.
  rwd::ScreenWidget* knob() const;
  // The slot's widget, or null.
  rwd::ScreenWidget* slot() const;
  // The slot's inset width, set when the scene starts.
  float sw_ = 0.f;
  // The slot's inset height, set when the scene starts.
  float sh_ = 0.f;
};

}  // namespace game
