// Game controllers through SDL's game controller API, with SDL's virtual joystick standing in for
// one (no window: SDL's dummy video driver and its event queue only).
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "level/controller/JControlledCar.h"
#include "level/controls/steerworking.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/input/SdlInputSource.h"
#include "platform/scene/Engine.h"
#include "support/GameRun.h"

using namespace game;

using namespace rwd;

namespace {

// SDL started for controllers and one virtual controller plugged in (attach) and out (detach).
struct VirtualPad : ::testing::Test {
  int device = -1;
  SDL_Joystick* joystick = nullptr;

  void SetUp() override {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
  }
  void TearDown() override {
    detach();
    SDL_Quit();
  }
  void attach() {
    device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(device, 0) << SDL_GetError();
    joystick = SDL_JoystickOpen(device);
    ASSERT_NE(joystick, nullptr) << SDL_GetError();
    // A virtual axis starts in the middle of its range, which for a trigger is half-way down.
    axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0.f);
    axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.f);
  }
  void detach() {
    if (!joystick) return;
    SDL_JoystickClose(joystick);
    joystick = nullptr;
    SDL_JoystickDetachVirtual(device);
  }
  void axis(SDL_GameControllerAxis a, float v) {
    // A trigger's whole travel (0 to 1) spans its joystick axis from end to end.
    const bool trigger = a == SDL_CONTROLLER_AXIS_TRIGGERLEFT || a == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
    const float raw = trigger ? -32768.f + v * 65535.f : v * 32767.f;
    SDL_JoystickSetVirtualAxis(joystick, a, static_cast<Sint16>(raw));
  }
  void button(SDL_GameControllerButton b, bool down) { SDL_JoystickSetVirtualButton(joystick, b, down ? 1 : 0); }
};

// Each control of the controller holds its key (or moves the stick) while it is held, and
// unplugging the controller lets go of whatever it held; the keyboard's hold of the same key
// outlasts the controller's.
TEST_F(VirtualPad, ControlsHoldTheirKeysAndUnpluggingLetsGo) {
  Screen screen;
  Input input;
  SdlInputSource source(input, screen, nullptr);
  attach();
  auto frame = [&] {
    source.pump();
    input.beginFrame(1.f / 60.f);
  };
  frame();
  struct Case {
    SDL_GameControllerButton button;
    Key key;
  } cases[] = {{SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, Key::R},
               {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, Key::R},
               {SDL_CONTROLLER_BUTTON_Y, Key::C},
               {SDL_CONTROLLER_BUTTON_START, Key::P},
               {SDL_CONTROLLER_BUTTON_B, Key::Escape},
               {SDL_CONTROLLER_BUTTON_BACK, Key::Escape},
               {SDL_CONTROLLER_BUTTON_A, Key::Enter},
               {SDL_CONTROLLER_BUTTON_DPAD_UP, Key::Up}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.button));
    button(c.button, true);
    frame();
    EXPECT_TRUE(input.keyDown(c.key));
    button(c.button, false);
    frame();
    EXPECT_FALSE(input.key(c.key));
  }
  // Triggers: half-way presses the pedal key, a little less keeps it, a quarter lets it go.
  axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.6f);
  axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0.4f);
  frame();
  EXPECT_TRUE(input.key(Key::Up));
  EXPECT_FALSE(input.key(Key::Down));
  axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.4f);
  frame();
  EXPECT_TRUE(input.key(Key::Up));
  axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.1f);
  frame();
  EXPECT_FALSE(input.key(Key::Up));
  // The stick: nothing inside the dead zone, then scaled to full travel.
  axis(SDL_CONTROLLER_AXIS_LEFTX, 0.1f);
  frame();
  EXPECT_EQ(input.stick(), 0.f);
  axis(SDL_CONTROLLER_AXIS_LEFTX, -0.6f);
  frame();
  EXPECT_NEAR(input.stick(), -0.5f, 0.01f);
  // Held by the controller and the keyboard: the key stays down until both let go.
  button(SDL_CONTROLLER_BUTTON_Y, true);
  frame();
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_c;
  SDL_PushEvent(&key);
  button(SDL_CONTROLLER_BUTTON_Y, false);
  frame();
  EXPECT_TRUE(input.key(Key::C));
  // Unplugged with the trigger and a button down: both let go, the stick recentres; the
  // keyboard's C stays held.
  axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 1.f);
  button(SDL_CONTROLLER_BUTTON_START, true);
  frame();
  ASSERT_TRUE(input.key(Key::Down));
  ASSERT_TRUE(input.key(Key::P));
  detach();
  frame();
  EXPECT_FALSE(input.key(Key::Down));
  EXPECT_FALSE(input.key(Key::P));
  EXPECT_EQ(input.stick(), 0.f);
  EXPECT_TRUE(input.key(Key::C));
  // Plugged in again, it works again.
  attach();
  frame();
  button(SDL_CONTROLLER_BUTTON_B, true);
  frame();
  EXPECT_TRUE(input.keyDown(Key::Escape));
}

// LEVEL1 parked with the controller alone, as the keyboard script parks it: A skips the
// landing, the right trigger accelerates, the stick swings the wheel over to the right (as fast
// as the steering keys turn it) through the turn onto the taxiway, the left trigger brakes short
// of the bay and a last squeeze of the right trigger rolls in. The on-screen wheel follows the
// stick; Start then pauses the parked level and B resumes it.
TEST_F(VirtualPad, ParksLevel1) {
  GameRun run;
  std::unique_ptr<SdlInputSource> source;
  float wheelAt350 = 0.f;
  bool pausedAt1300 = false, resumedAt1340 = true;
  std::int64_t parkedAt = -1;
  run.afterFrame = [&](std::int64_t f, Engine& e) {
    if (f == 0) {
      source = std::make_unique<SdlInputSource>(*e.input, *e.screen, nullptr);
      attach();
    }
    if (f == 29) button(SDL_CONTROLLER_BUTTON_A, true);
    if (f == 30) button(SDL_CONTROLLER_BUTTON_A, false);
    if (f == 59 || f == 1109) axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1.f);
    if (f == 949 || f == 1189) axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.f);
    if (f == 949) axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 1.f);
    if (f == 1099) axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0.f);
    // Over 40 frames to full right, held, then let go at 387.
    if (f >= 302 && f < 387) {
      const float t = std::min(1.f, static_cast<float>(f - 301) / 40.f);
      axis(SDL_CONTROLLER_AXIS_LEFTX, SdlInputSource::kStickDeadZone + t * (1.f - SdlInputSource::kStickDeadZone));
    }
    if (f == 387) axis(SDL_CONTROLLER_AXIS_LEFTX, 0.f);
    if (f == 1250) button(SDL_CONTROLLER_BUTTON_START, true);
    if (f == 1251) button(SDL_CONTROLLER_BUTTON_START, false);
    if (f == 1320) button(SDL_CONTROLLER_BUTTON_B, true);
    if (f == 1321) button(SDL_CONTROLLER_BUTTON_B, false);
    if (f == 350) wheelAt350 = steerworking::wheelAngle;
    if (f == 1300) pausedAt1300 = JControlledCar::gamepause;
    if (f == 1340) resumedAt1340 = !JControlledCar::gamepause;
    if (parkedAt < 0 && JControlledCar::levelcomplete) parkedAt = f;
    source->pump();
  };
  ASSERT_EQ(run.run("LEVEL1", 1350), 0);
  source.reset();
  EXPECT_NEAR(wheelAt350, -80.f, 0.5f);
  EXPECT_GT(parkedAt, 850);
  EXPECT_LT(parkedAt, 1250);
  EXPECT_TRUE(pausedAt1300);
  EXPECT_TRUE(resumedAt1340);
  EXPECT_FALSE(run.requested("levelfail"));
}

// The buttons the focus ring reaches, with a controller's buttons alone: the d-pad moves the
// focus, A presses. Menu: down, A is SETTINGS; settings: up, A is SOUND (muted); the pause
// panel: Start pauses, down, A is HOME.
TEST_F(VirtualPad, ReachesTheMenuSettingsSoundAndThePausePanelsButtons) {
  struct Step {
    std::int64_t frame;
    SDL_GameControllerButton button;
  };
  auto play = [this](const std::string& scene, std::int64_t frames, std::vector<Step> steps, GameRun& run) {
    std::unique_ptr<SdlInputSource> source;
    run.afterFrame = [&](std::int64_t f, Engine& e) {
      if (f == 0) {
        source = std::make_unique<SdlInputSource>(*e.input, *e.screen, nullptr);
        attach();
      }
      for (const Step& st : steps) {
        if (f == st.frame) button(st.button, true);
        if (f == st.frame + 1) button(st.button, false);
      }
      source->pump();
    };
    const int status = run.run(scene, frames);
    source.reset();
    detach();
    return status;
  };
  GameRun menu;
  ASSERT_EQ(play("Menu", 220, {{190, SDL_CONTROLLER_BUTTON_DPAD_DOWN}, {200, SDL_CONTROLLER_BUTTON_A}}, menu), 0);
  EXPECT_TRUE(menu.requested("settingsnew"));
  GameRun sound;
  ASSERT_EQ(play("settingsnew", 60, {{20, SDL_CONTROLLER_BUTTON_DPAD_UP}, {30, SDL_CONTROLLER_BUTTON_A}}, sound), 0);
  EXPECT_EQ(sound.state["mute.mute1"], true);
  GameRun pause;
  ASSERT_EQ(play("LEVEL1", 160,
                 {{30, SDL_CONTROLLER_BUTTON_A},
                  {100, SDL_CONTROLLER_BUTTON_START},
                  {110, SDL_CONTROLLER_BUTTON_DPAD_DOWN},
                  {140, SDL_CONTROLLER_BUTTON_A}},
                 pause),
            0);
  EXPECT_TRUE(pause.requested("Menu"));
}

}  // namespace
