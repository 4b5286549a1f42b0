#pragma once
#include <glm/vec3.hpp>
#include <string>

#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjectRef.h"

namespace game {

// The fixed chase camera, which keeps a clock of its own.
class smooth : public rwd::Behaviour {
 public:
  // Game time at which this camera's clock started, in seconds.
  inline static float startTime = 0.f;
  // Seconds left on this camera's clock.
  inline static float restSeconds = 0.f;
  // Whole seconds left on this camera's clock.
  inline static int roundedRestSeconds = 0;

  // Look and move rate (per second): 1.2 for the first 5 s after the scene starts, then 6.
  float smooth1 = 6.f;
  // Scene value: the object chased.
  rwd::ObjectRef player;
  // Scene value: the chase offset, easing toward camview1.
  glm::vec3 relCameraPos{0.f};
  // The wanted camera position.
  glm::vec3 newPos{0.f};
  // The view number; always 1 once the scene starts.
  int camviewvalue = 0;
  // The chase target offset.
  glm::vec3 camview1{0.f};
  // Scene value: the clock's starting value in seconds.
  int countDownSeconds = 0;
  // The minutes shown by this clock.
  int displayMinutes = 0;
  // The seconds shown by this clock.
  int displaySeconds = 0;
  // The clock text last drawn.
  std::string text;
  // Scene value: the clock's font.
  std::string myFont;

  // When the scene starts: slow look rate for 5 s, then the fast one; starts this clock.
  void onStart() override;
  // Every physics step: eases the offset, glides toward the wanted position, then turns.
  void onPhysicsStep() override;
  // During the GUI pass: advances and draws this camera's clock.
  void onGui() override;

  // Starts this camera's clock at the current game time; called when the scene starts.
  void ResetTimer();
  // Turns the camera toward `player` at rate smooth1; called by every physics step.
  void SmoothLookAt();
  // Takes `checkPos` as the wanted position; every point is accepted.
  bool ViewingPosCheck(const glm::vec3& checkPos);
};

}  // namespace game
