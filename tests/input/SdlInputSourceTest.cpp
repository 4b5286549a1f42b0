#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include <unistd.h>

#include "platform/input/Input.h"
#include "platform/input/InputRecorder.h"
#include "platform/input/Screen.h"
#include "platform/input/SdlInputSource.h"

using namespace rwd;

namespace {

// Real SDL events pushed onto SDL's queue (no window needed) and read by the source.
struct SdlEvents : ::testing::Test {
  Screen screen;
  Input input;
  InputRecorder recorder;
  std::filesystem::path recording =
      std::filesystem::temp_directory_path() / ("rwd-sdl-input-" + std::to_string(::getpid()) + ".txt");
  std::unique_ptr<SdlInputSource> source;
  std::int64_t frames = 0;

  void SetUp() override {
    ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
    screen.width = 1280;
    screen.height = 720;
    ASSERT_TRUE(recorder.open(recording.string()));
    source = std::make_unique<SdlInputSource>(input, screen, &recorder);
  }
  void TearDown() override {
    SDL_Quit();
    std::error_code ec;
    std::filesystem::remove(recording, ec);
  }
  std::string recorded() {
    recorder = InputRecorder();  // closes and flushes the file
    std::ifstream in(recording);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
  void finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    push(e);
  }
  void mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    push(e);
  }
  void keyEvent(Uint32 type, SDL_Keycode k) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = k;
    push(e);
  }
  void frame() {
    recorder.setFrame(frames++);
    ASSERT_TRUE(source->pump());
    input.beginFrame(1.f / 60.f);
  }
  const Touch* touch(int id) const {
    for (const Touch& t : input.touches()) {
      if (t.fingerId == id) return &t;
    }
    return nullptr;
  }
};

TEST_F(SdlEvents, MouseIsThePrimaryPointerAndFingersGetTheirOwnIdsWithTheOriginBottomLeft) {
  mouse(SDL_MOUSEBUTTONDOWN, 100, 700);
  finger(SDL_FINGERDOWN, 555, 0.5f, 0.25f);
  finger(SDL_FINGERDOWN, 777, 0.75f, 0.5f);
  frame();
  ASSERT_TRUE(input.pointerDown());
  EXPECT_EQ(input.pointerPosition(), glm::vec2(100, 20));
  ASSERT_NE(touch(1), nullptr);
  ASSERT_NE(touch(2), nullptr);
  EXPECT_EQ(touch(1)->position, glm::vec2(640, 540));
  EXPECT_EQ(touch(2)->position, glm::vec2(960, 360));

  // The first finger lifts; a new finger takes the free id 1 again, the other keeps 2.
  finger(SDL_FINGERUP, 555, 0.5f, 0.25f);
  frame();
  EXPECT_EQ(touch(1)->phase, TouchPhase::Ended);
  finger(SDL_FINGERDOWN, 888, 0.1f, 0.1f);
  finger(SDL_FINGERMOTION, 777, 0.8f, 0.5f);
  frame();
  ASSERT_NE(touch(1), nullptr);
  EXPECT_EQ(touch(1)->phase, TouchPhase::Began);
  EXPECT_EQ(touch(2)->position, glm::vec2(1024, 360));
  // An up from a finger SDL never reported down is ignored.
  finger(SDL_FINGERUP, 999, 0.f, 0.f);
  frame();
  EXPECT_EQ(input.touches().size(), 3u);
}

TEST_F(SdlEvents, ASetMappingPlacesFingersOnTheScaledFrame) {
  // As the app maps a 1280x720 frame shown in a window of another shape: the window's
  // centre is the frame's centre.
  source->setMapping([](glm::vec2 p, glm::vec2 extent) {
    const glm::vec2 f = p / extent;
    return glm::vec2(f.x * 1280.f, 360.f + (0.5f - f.y) * 720.f * 700.f / 506.f);
  });
  finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f);
  frame();
  ASSERT_NE(touch(1), nullptr);
  EXPECT_EQ(touch(1)->position, glm::vec2(640, 360));
}

TEST_F(SdlEvents, LosingTheWindowLetsGoOfFingersMouseAndKeys) {
  mouse(SDL_MOUSEBUTTONDOWN, 1190, 140);
  finger(SDL_FINGERDOWN, 42, 0.2f, 0.7f);
  keyEvent(SDL_KEYDOWN, SDLK_UP);
  keyEvent(SDL_KEYDOWN, SDLK_a);
  frame();
  ASSERT_TRUE(input.pointerHeld());
  ASSERT_TRUE(input.key(Key::Up));
  EXPECT_LT(input.horizontalAxis(), 0.f);

  SDL_Event lost{};
  lost.type = SDL_WINDOWEVENT;
  lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  push(lost);
  EXPECT_FALSE(input.focusLost());
  frame();
  EXPECT_TRUE(input.focusLost());  // the level pauses on it
  EXPECT_FALSE(input.pointerHeld());
  ASSERT_NE(touch(1), nullptr);
  EXPECT_EQ(touch(1)->phase, TouchPhase::Canceled);
  EXPECT_FALSE(input.key(Key::Up));
  EXPECT_FALSE(input.key(Key::A));
  frame();
  EXPECT_FALSE(input.focusLost());
  EXPECT_TRUE(input.touches().empty());
  EXPECT_EQ(input.horizontalAxis(), 0.f);

  // The ups that arrive later for what was let go change nothing; the recording lifts all.
  finger(SDL_FINGERUP, 42, 0.2f, 0.7f);
  mouse(SDL_MOUSEBUTTONUP, 1190, 140);
  keyEvent(SDL_KEYUP, SDLK_UP);
  frame();
  EXPECT_TRUE(input.touches().empty());
  const std::string rec = recorded();
  EXPECT_NE(rec.find("up 0"), std::string::npos) << rec;
  EXPECT_NE(rec.find("up 1"), std::string::npos) << rec;
  EXPECT_NE(rec.find("keyup up"), std::string::npos) << rec;
  EXPECT_NE(rec.find("keyup a"), std::string::npos) << rec;
  EXPECT_NE(rec.find("focuslost"), std::string::npos) << rec;
}

}  // namespace

TEST_F(SdlEvents, TheRightButtonIsHeldLikeAKeyTheWheelCountsNotchesAndTheNewKeysMap) {
  SDL_Event right{};
  right.type = SDL_MOUSEBUTTONDOWN;
  right.button.button = SDL_BUTTON_RIGHT;
  push(right);
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.y = -2;
  wheel.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
  push(wheel);
  push(wheel);
  for (SDL_Keycode k : {SDLK_RETURN, SDLK_r, SDLK_c, SDLK_w, SDLK_s, SDLK_p}) keyEvent(SDL_KEYDOWN, k);
  frame();
  // The right button is no finger: the pointer stays free for the wheel or a pedal.
  EXPECT_TRUE(input.key(Key::RightButton));
  EXPECT_FALSE(input.pointerHeld());
  EXPECT_EQ(input.scroll(), -4.f);
  for (Key k : {Key::Enter, Key::R, Key::C, Key::W, Key::S, Key::P}) EXPECT_TRUE(input.key(k));
  frame();
  EXPECT_EQ(input.scroll(), 0.f);  // notches count in the frame they arrive only
  EXPECT_TRUE(input.key(Key::RightButton));
  right.type = SDL_MOUSEBUTTONUP;
  push(right);
  frame();
  EXPECT_FALSE(input.key(Key::RightButton));
}
