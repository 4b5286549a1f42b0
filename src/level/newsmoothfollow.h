#pragma once
#include <glm/vec3.hpp>
#include <string>

#include "platform/overlay/GuiStyle.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjectRef.h"
#include "platform/time/Routine.h"

namespace rwd {
class Camera;
class ScreenWidget;
}  // namespace rwd

// The follow camera, which also runs the level clock.
// Its static members are shared game state: they live for the whole process and keep their
// values across scene changes; resetSharedState() puts them back to the values below.
class newsmoothfollow : public rwd::Behaviour {
 public:
  // Orbit angle of the camera about the aircraft, in degrees.
  inline static float angle = 176.f;
  // The intro is over; the driving controls and camera buttons may show.
  inline static bool showbtns = false;
  // Game time at which the level clock started, in seconds.
  inline static float startTime = 0.f;
  // Seconds left on the level clock; negative once it has run out.
  inline static float restSeconds = 0.f;
  // Whole seconds left on the level clock (restSeconds rounded up).
  inline static int roundedRestSeconds = 0;

  // The aircraft created when no aircraft was picked.
  static constexpr const char* kDefaultAircraft = "flight51";
  // Heading offset that the high follow view puts back every frame.
  static constexpr float kFollowAngle = 176.f;

  // Scene values: the follow views' horizontal distance, height above the aircraft and the rates
  // at which height and heading close on their targets (per second).
  float distance = 32.f;
  float height = 10.f;
  float heightDamping = 2.f;
  float rotationDamping = 3.f;
  // Look and move rate of the intro view (per second): 6 in the frame the intro ends, else 1.2.
  float smooth1 = 6.f;
  // The chased aircraft: the object "truck" inside the created aircraft.
  rwd::ObjectRef Player1;
  // Scene value: the intro view's offset from the aircraft, easing toward camview1.
  glm::vec3 relCameraPos{0.f};
  // Wanted camera position of the intro view, recomputed at the end of every frame.
  glm::vec3 newPos{0.f};
  // The view used in this frame and the intro view's target offset in it.
  int camviewvalue = 0;
  glm::vec3 camview1{0.f};
  // The cockpit overlay widget "driver".
  rwd::ObjectRef drivertex;
  // The aircraft created at start and its resource name.
  rwd::ObjectRef truck;
  std::string selectedtruck;
  // The spawn point "Playerpos" and the cockpit viewpoint "Driverposition".
  rwd::ObjectRef playerpos;
  rwd::ObjectRef Driverobj;
  // Scene value: the clock's starting value in seconds.
  int countDownSeconds = 0;
  // The two shown fields of the clock and the text last drawn.
  int displayMinutes = 0;
  int displaySeconds = 0;
  std::string text;
  // The clock's font and style.
  std::string myFont;
  rwd::GuiStyle myStyle;

  // When the camera is created: creates the chosen aircraft at "Playerpos" and hides the cockpit
  // overlay.
  void onCreate() override;
  // Every frame, right after the waypoint flight: ends the intro on the skip pulse and places the
  // camera for the current view.
  void onFrame() override;
  // During the GUI pass: advances and draws the level clock once the aircraft has landed.
  void onGui() override;

  // Starts the level clock at the current game time; called on creation and when the intro ends.
  void ResetTimer();
  // One step of the follow views (distance behind, lagging heading and height); called by the
  // frame step in views 3 and 4.
  void Cam();
  // Turns the camera toward the chased object at rate smooth1; called by the intro view.
  void SmoothLookAt();
  // Takes `checkPos` as the wanted position; every point is accepted.
  bool ViewingPosCheck(const glm::vec3& checkPos);
  // Delayed routine started when the intro ends: after 3 s fades the help pop-up out.
  rwd::Routine waitToRemoveHelp();

  // Splits a rounded clock value into the shown minutes and seconds (both magnitudes) and
  // returns the "mm:ss" text; the level clocks call it in every GUI pass.
  static std::string clockText(int rounded, int& minutes, int& seconds);
  // A heading in degrees (turn about the vertical axis, 0 = looking along -Z) of a direction.
  static float headingOf(const glm::vec3& direction);

 private:
  rwd::Camera* camera() const;
  void showOverlay(bool on);
  void setFieldOfView(float degrees);
  rwd::ScreenWidget* helpPop() const;
};
