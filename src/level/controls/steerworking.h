#pragma once
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>

#include "platform/scene/Behaviour.h"

namespace game {

// The on-screen steering wheel.
class steerworking : public rwd::Behaviour {
 public:
  // The wheel's turn in degrees (-80 to 80 by default), positive when turned to the left.
  inline static float wheelAngle = 0.f;
  // The steering wheel is drawn.
  inline static bool Shownow = false;

  // The wheel is this many times narrower than the screen.
  static constexpr float kWidthShare = 5.5f;
  // A finger this close to the wheel's centre (pixels) only refreshes the reference angle.
  static constexpr float kDeadRadius = 20.f;

  // Scene value: the wheel's limit either way, in degrees, at the normal steering feel.
  float maximumAngle = 80.f;
  // The player's steering feel (SteerFeel.h) read when the scene starts: the wheel turns to
  // maximumAngle times this either way.
  float steerScale = 1.f;
  // The wheel's limit either way for the steering feel, in degrees.
  float limit() const { return maximumAngle * steerScale; }
  // Scene value: speed of the return to centre once released, in degrees per second.
  float wheelFreeSpeed = 220.f;
  // Scene value: how fast the steering keys turn the wheel, in degrees per second. The keys turn
  // the wheel steadily while held, so a tap steers a little and a long press steers hard.
  float keyTurnSpeed = 120.f;
  // Scene value: how far one notch of the mouse wheel turns the steering wheel, in degrees; a
  // wheel turned this way stays turned, so a mouse player can hold a pedal with the pointer.
  float scrollStep = 10.f;
  // Scene value: shift of the drawing pivot from the wheel's centre, in pixels.
  glm::vec2 deltaPivot{0.f};
  // Scene value: the wheel picture.
  std::string wheelTexture;
  // Where the wheel is drawn and grabbed, as a GUI-pass rectangle (origin top-left).
  glm::vec4 wheelPosition{0.f};
  // The wheel's centre in screen pixels (origin bottom-left).
  glm::vec2 wheelCenter{0.f};
  // A finger holds the wheel.
  bool wheelBeingHeld = false;
  // Identity of the holding finger; -1 before the first grab.
  int touchId = -1;
  // Last position of the holding finger, in screen pixels.
  glm::vec2 touchPosition{0.f};
  // The holding finger's angle in the previous frame, in degrees.
  float wheelTempAngle = 0.f;

  // The wheel was last turned with the mouse wheel and stays where it was left.
  bool scrollHeld = false;

  // When the scene starts: hides the wheel, lays it out on the left and centres it.
  void onStart() override;
  // Every frame: follows the holding finger, or grabs a new one; else a game controller's stick,
  // the keys and the mouse wheel turn it, and it turns back to the centre when nothing does.
  void onFrame() override;
  // During the GUI pass: draws the wheel turned by its angle while Shownow is set.
  void onGui() override;

  // The wheel's angle (steerworking.wheelAngle); for handlers that ask for it by name.
  float GetAngle() const { return wheelAngle; }
  // The unsigned angle in degrees (0 to 180) between the screen's up direction and the finger's
  // offset from the wheel's centre.
  float fingerAngle(glm::vec2 position) const;
  // The wheel is on the screen: Shownow is set and the driving controls are shown (they are
  // hidden during the intro and under the pause panel). A wheel that is not shown takes no finger.
  static bool onScreen();

 private:
  // The steering keys (left/A turn left, right/D turn right): +1, -1 or 0.
  int keyDirection() const;
};

}  // namespace game
