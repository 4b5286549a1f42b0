#pragma once
#include <glm/vec4.hpp>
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

namespace game {

// The follow camera, which also runs the level clock.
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

  // The scene's spawn point and cockpit picture (declared as the class's scene needs).
  static constexpr const char* kSpawnName = "Playerpos";
  static constexpr const char* kCockpitName = "driver";
  // The clock's colour once a countdown has run out (it then counts the time over, with a "+").
  static constexpr glm::vec4 kOvertimeColour{1.f, 0.42f, 0.2f, 1.f};
  // True once a level with a countdown has used it up.
  bool inOvertime() const;
  // Heading offset that the high follow view puts back every frame.
  static constexpr float kFollowAngle = 176.f;
  // Distance the follow views keep between the camera and a wall, building or roof that stands
  // between it and the aircraft, measured square to that surface (clear of the near plane).
  static constexpr float kWallClearance = 0.6f;
  // Rate per second at which a camera pulled in by a wall eases back out once the way is clear.
  static constexpr float kPullReturnRate = 2.5f;
  // How fast the intro camera turns after the landing aircraft (share of the way per second).
  // Slower than this, the camera loses the aircraft as it sweeps past low over the threshold.
  static constexpr float kIntroLookSpeed = 4.f;

  // Scene value: horizontal distance of the camera from the aircraft in the follow views.
  float distance = 32.f;
  // Height above the aircraft in the follow views; each view sets it (25 or 13).
  float height = 10.f;
  // Scene value: rate at which the camera height closes on its target, per second.
  float heightDamping = 2.f;
  // Scene value: rate at which the camera heading closes on its target, per second.
  float rotationDamping = 3.f;
  // Look and move rate of the intro view (per second): 6 in the frame the intro ends, else 1.2.
  float smooth1 = 6.f;
  // The chased aircraft: the object "truck" inside the created aircraft.
  rwd::ObjectRef Player1;
  // Scene value: the intro view's offset from the aircraft, easing toward camview1.
  glm::vec3 relCameraPos{0.f};
  // Wanted camera position of the intro view, recomputed at the end of every frame.
  glm::vec3 newPos{0.f};
  // The view used in this frame.
  int camviewvalue = 0;
  // The intro view's target offset in this frame.
  glm::vec3 camview1{0.f};
  // The cockpit overlay widget "driver".
  rwd::ObjectRef drivertex;
  // The aircraft created at start.
  rwd::ObjectRef truck;
  // Resource name of the created aircraft.
  std::string selectedtruck;
  // The spawn point "Playerpos".
  rwd::ObjectRef playerpos;
  // The cockpit viewpoint "Driverposition".
  rwd::ObjectRef Driverobj;
  // Scene value: the clock's starting value in seconds.
  int countDownSeconds = 0;
  // The minutes shown by the clock.
  int displayMinutes = 0;
  // The seconds shown by the clock.
  int displaySeconds = 0;
  // The clock text last drawn.
  std::string text;
  // The clock's font, "ALLSTAR4_2" once the aircraft is created.
  std::string myFont;
  // The translucent dark backing behind the clock's figures.
  static constexpr glm::vec4 kClockBacking{0.05f, 0.08f, 0.14f, 0.6f};
  // The clock label's style.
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
  // Where the follow views put the camera that wants to stand at `wanted`: pulled in along the
  // line to the chased aircraft when something solid stands between them (at once, so no wall
  // or roof ever hides the aircraft), and eased back out when the way is clear again.
  glm::vec3 PullIn(const glm::vec3& target, const glm::vec3& wanted);
  // Takes `checkPos` as the wanted position; every point is accepted.
  bool ViewingPosCheck(const glm::vec3& checkPos);
  // Delayed routine started when the intro ends: after 3 s fades the help pop-up out.
  rwd::Routine waitToRemoveHelp();

  // Splits a rounded clock value into the shown minutes and seconds (both magnitudes) and
  // returns the "mm:ss" text; the level clocks call it in every GUI pass.
  static std::string clockText(int rounded, int& minutes, int& seconds);
  // The same text alone.
  static std::string clockText(int rounded) {
    int minutes = 0, seconds = 0;
    return clockText(rounded, minutes, seconds);
  }
  // A heading in degrees (turn about the vertical axis, 0 = looking along -Z) of a direction.
  static float headingOf(const glm::vec3& direction);

 private:
  // The camera on this object, or null.
  rwd::Camera* camera() const;
  // Shows or hides the cockpit overlay.
  void showOverlay(bool on);
  // Sets the camera's field of view when there is a camera.
  void setFieldOfView(float degrees);
  // The help pop-up's widget while it is live, or null.
  rwd::ScreenWidget* helpPop() const;
  // Forgets the follow views' pull-in and their own height (a view that places the camera
  // itself ran, so the next follow step starts from where the camera really is).
  void resetFollow();

  // How far the follow views currently pull the camera in from where it wants to stand, metres.
  float pull_ = 0.f;
  // The height the follow views' lagging height step last chose, before any pull-in.
  float followHeight_ = 0.f;
  bool hasFollowHeight_ = false;
};

}  // namespace game
