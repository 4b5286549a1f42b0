#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>

#include "platform/input/Input.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjectRef.h"
#include "platform/time/Routine.h"

namespace rwd {
class RigidBody;
class ScreenWidget;
}  // namespace rwd

namespace game {

class waypoints;

// The level controller: reads the level number, lays out the level overlay, turns the pedals into
// drag and decides when the level is won or lost.
class JControlledCar : public rwd::Behaviour {
 public:
  // Number of the level being played (1 to 10); kept after the level ends so the result screens can
  // replay it or go on.
  inline static int currentlevel = 0;
  // True every frame in which the aircraft stands parked in its bay; the result scene follows 7 s
  // later.
  inline static bool levelcomplete = false;
  // Set when an obstacle is hit; nothing reads it.
  inline static bool levelfail = false;
  // What the aircraft hit when the last level was lost ("fuel truck"; empty when unknown): the
  // level-failed screen says so. Cleared when a level starts.
  inline static std::string lostTo;
  // Cleared on creation and never set; every reader treats it as false.
  inline static bool lvlcomplete = false;
  // One-frame pulse: the landing intro ends now (skipped or completed); the level controller clears
  // it.
  inline static bool skip = false;
  // True while the level is paused (pause button, Escape, focus lost); cleared on resume.
  inline static bool gamepause = false;
  // True once the driving controls are shown; nothing reads it.
  inline static bool disableLoadDrag = false;
  // The time the drive has taken in whole seconds: the level clock's start (the camera's
  // countDownSeconds) less its reading; its absolute value is the time the star rating judges.
  inline static float timeseconds = 0.f;
  // The help panel "helpPop" of level 1; empty or stale (so missing) in the other levels.
  inline static rwd::ObjectRef HelpPop;
  // Camera view mode: 1 intro, 2 cockpit, 3 low follow (and circling), 4 high follow.
  inline static int camview = 0;
  // World position of the aircraft's cockpit point "Driverposition", updated every frame.
  inline static glm::vec3 drivepos{0.f};
  // The aircraft's orientation, updated every frame; starts as the all-zero quaternion, not the
  // identity.
  inline static glm::quat driverrotation{0.f, 0.f, 0.f, 0.f};

  // The level scene's objects the controller finds by name: the skip widget, the pause button,
  // the pause panel and the crash fire, which every level needs (declared as the class's scene
  // needs), and the night light and the help card, which night and teaching levels need.
  static constexpr const char* kTapName = "tap";
  static constexpr const char* kPauseName = "pause";
  static constexpr const char* kPanelName = "pausescreen";
  static constexpr const char* kFireName = "BackFire";
  static constexpr const char* kLightName = "Spotlight";
  static constexpr const char* kTaxiLightName = "TaxiLight";  // a child of the aircraft
  static constexpr const char* kHelpName = "helpPop";
  // Seconds of game time between parking and the result scene.
  static constexpr float kResultDelay = 7.f;
  // Seconds of game time the crash stays on screen before the level-failed screen.
  static constexpr float kCrashPause = 1.5f;
  // The help card of level 1 is this many times narrower than the screen (four times as wide as
  // it is high).
  static constexpr float kHelpWidthShare = 2.4f;
  // Linear drag while the accelerator is held.
  static constexpr float kAccelerateDrag = 0.5f;
  // Linear drag while the brake is held.
  static constexpr float kBrakeDrag = 2.f;
  // Linear drag that holds the aircraft once it is parked.
  static constexpr float kParkedDrag = 100.f;
  // Volume of the "crash" sound at an obstacle hit.
  static constexpr float kCrashVolume = 1.f;
  // Linear drag after an obstacle was hit.
  static constexpr float kCrashDrag = 10.f;

  // Scene value: while true the rigid body is held kinematic every frame, until the controls show.
  bool showStart = false;
  // Copy of the accelerator flag, taken every frame.
  bool isaccelarate = false;
  // Copy of the brake flag, taken every frame.
  bool isbrake = false;
  // Copy of the steering-wheel angle, taken every frame; nothing reads it.
  float steeringangle = 0.f;
  // Copy of the reverse-gear choice, taken every frame; nothing reads it.
  bool isreverse = false;
  // Copy of the parking-brake flag, taken every frame; nothing reads it.
  bool ispark = false;
  // Name of the running scene, refreshed every frame.
  std::string levelname;
  // Image of the camera button ("camera", or "cameranight" in the night levels).
  std::string camsymbol;
  // Image of the orbit button that turns the camera by +1 degree ("rotate" / "rotatenight").
  std::string crotate;
  // Image of the orbit button that turns the camera by -1 degree ("rotate1" / "rotate1night").
  std::string acrotate;

  // When the aircraft is created in the level scene: lays out the overlay, reads the level number
  // and picks the day or night images.
  void onCreate() override;
  // Every frame, last of the level's behaviours: landing state, skip, pedals, clock, parking.
  void onFrame() override;
  // After a physics step, for a new contact: touching an object named "obstacle" loses the level.
  void onCollision(const rwd::Collision& c) override;
  // After a physics step, when the aircraft meets a trigger volume: debug lines only.
  void onTrigger(rwd::Collider& other) override;
  // During the GUI pass: the camera button, the orbit buttons and showing the driving controls.
  void onGui() override;

  // The keyboard's share of the level: Space or Enter skips the intro, C changes the view;
  // called every frame after the pointer.
  void keyboardControl();
  // Pause-button and skip-widget actions for a press at `position` (screen pixels); called by
  // the frame step for every finger in the frame its press begins.
  void MovementControl(glm::vec2 position);
  // Pauses the level: hides the driving controls, shows the pause panel, stops game time and
  // silences the sound.
  void pause();
  // Closes the pause panel: game time runs again and the sound comes back unless muted.
  void resume();
  // Marks the level lost, holds the aircraft where it is and loads the level-failed scene
  // kCrashPause seconds of game time later, so the player sees the crash; called on an obstacle hit.
  void LevelFail();
  // Delayed routine: waits `sec` seconds of game time, then loads "levelfail".
  rwd::Routine failAfter(float sec);
  // What the crash card names for a hit object made from `prefab`: the prefab's everyday name
  // ("fuel truck"), else the prefab's name, else (no prefab) the object's name.
  static std::string obstacleTitle(const std::string& prefab, const std::string& objectName);
  // Delayed routine: waits `sec` seconds of game time, then loads "levelcomplete".
  rwd::Routine wait(float sec);
  // Delayed routine: waits `sec` seconds of game time, then loads "gamewin".
  rwd::Routine wait1(float sec);

  // The level number in a scene name: the name after its first 5 characters as a decimal integer
  // ("LEVEL10" gives 10); false when the rest is not a whole number.
  static bool parseLevelNumber(const std::string& sceneName, int& out);
  // True for the night levels (3 and 9 as shipped): the content list says which.
  static bool isNightLevel(int level);

 private:
  // The aircraft's own rigid body; null when the object has none.
  rwd::RigidBody* body() const;
  // The screen widget on a referenced object; null when the object or its widget is missing.
  rwd::ScreenWidget* widget(const rwd::ObjectRef& ref) const;
  // A scene object by name, shown or hidden.
  rwd::SceneObject* findAny(const char* name) const;
  // True while the pause panel "pausescreen" is up.
  bool pausePanelShown() const;

  // The skip widget "tap".
  rwd::ObjectRef tap_;
  // The skip hint and the how-to card show the controls of the input in hand: touch, mouse,
  // keys or a controller ("tap", "tap_mouse", "tap_keys", "tap_pad"; "helpPop" likewise).
  void showControlsOf(rwd::InputDevice device);
  int controlsShownFor_ = -1;
  // The pause button "pause".
  rwd::ObjectRef pausesymbol_;
  // The pause panel "pausescreen".
  rwd::ObjectRef pausebg_;
  // The night light "Spotlight".
  rwd::ObjectRef light1_;
  // The follow camera "Main Camera", whose clock starts at its countDownSeconds.
  rwd::ObjectRef camera_;
  // The crash fire "BackFire".
  rwd::ObjectRef backfire_;
  // The cockpit point "Driverposition", kept once found.
  rwd::ObjectRef driverposition_;
  // The waypoint flight on this object, switched off once landed.
  waypoints* wayScript_ = nullptr;
  // The delayed result routine has been started.
  bool resultStarted_ = false;
  // The aircraft has crashed and the level-failed screen is on its way.
  bool crashStarted_ = false;
  // The pause panel was up at the end of the last frame.
  bool panelShownBefore_ = false;
  // What the aircraft hit, for the crash card.
  std::string crashedInto_;
};

}  // namespace game
