/*
 * Loads a fixture scene with the foundation and level classes registered, then checks what their
 * start and frame steps leave behind: resized widgets, a hidden control group and scheduled
 * sounds. The rig connects a recording audio and registers the classes before start() sets the
 * screen size, builds the scene and runs the starts; frame() then advances the clock before the
 * scenes run. Some results are read from static members, which outlive a single fixture.
 */
#include <gtest/gtest.h>

#include <vector>

#include "OverlayHarness.h"
#include "foundation/ControlsActivate.h"
#include "foundation/FoundationClasses.h"
#include "foundation/fittext.h"
#include "level/LevelClasses.h"
#include "level/controller/JControlledCar.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioClasses.h"
#include "platform/overlay/ScreenWidget.h"

using namespace game;

using namespace rwd;

namespace {

// Remembers every sound started, with the game time it is due.
struct RecordingAudio : Audio {
  struct Start {
    std::string clip;
    double at;
  };
  std::vector<Start> starts;
  std::vector<int> stops;
  float masterVolume() const override { return 1.f; }
  void setMasterVolume(float) override {}
  void update(double) override {}
  int play(const std::string& clip, bool, float, double startAt) override {
    starts.push_back({clip, startAt});
    // The handle is the count after the push, so the first sound gets 1 and 0 is never returned.
    return static_cast<int>(starts.size());
  }
  void preload(const std::string&) override {}
  void stop(int handle) override { stops.push_back(handle); }
  bool isPlaying(int) const override { return false; }
  bool isScheduled(int) const override { return false; }
  bool hasDevice() const override { return false; }
};

struct FoundationRig : ::testing::Test {
  RecordingAudio audio;  // outlives the scenes, whose sound sources stop on destruction
  OverlayHarness h;
  FoundationRig() {
    h.engine.audio = &audio;
    registerAudioClasses(h.registry);
    registerFoundationClasses(h.registry);
    registerLevelClasses(h.registry);  // the standby sound
    // The flag is static, so a value left by one test would reach the next; it is cleared on both
    // sides of each test.
    JControlledCar::skip = false;
  }
  ~FoundationRig() override { JControlledCar::skip = false; }
  void start(int width, int height) {
    h.screen = {width, height};
    std::string err;
    // A failed load leaves only this helper: the starts are skipped, but the calling test carries
    // on with its next line.
    ASSERT_TRUE(h.load("FitLevel", err)) << err;
    h.scenes->runStarts();
  }
  void frame() {
    h.clock.beginFrame(1.f / 60.f);
    h.scenes->runFrame();
  }
};

TEST_F(FoundationRig, FittextKeepsTheDesignSizeAt1280AndHalvesItAt640) {
  struct Case {
    int width;
    glm::vec4 inset;
  };
  for (const Case& c : {Case{1280, {0, 0, 300, 80}}, Case{640, {0, 0, 150, 40}}}) {
    SCOPED_TRACE(c.width);
    // The old scenes are destroyed before their replacement is built, and the engine's plain
    // pointer must then be set again or it would dangle.
    h.scenes.reset();
    h.scenes = std::make_unique<SceneManager>(h.engine, std::string(RWD_TEST_DIR) + "/fixtures");
    h.engine.scenes = h.scenes.get();
    start(c.width, 720);
    auto* w = h.scenes->find("playbtn")->getComponent<ScreenWidget>();
    EXPECT_FLOAT_EQ(w->inset.x, c.inset.x);
    EXPECT_FLOAT_EQ(w->inset.y, c.inset.y);
    EXPECT_FLOAT_EQ(w->inset.z, c.inset.z);
    EXPECT_FLOAT_EQ(w->inset.w, c.inset.w);
    // Both cases share these values because the height stays 720 and halving keeps the ratio:
    // 3.75, 168.75, about 4.267 and their product 16.
    EXPECT_FLOAT_EQ(fittext::xval, 300.f / 80.f);
    EXPECT_FLOAT_EQ(fittext::xdashval, 168.75f);
    EXPECT_FLOAT_EQ(fittext::ydashval, 720.f / 168.75f);
    EXPECT_FLOAT_EQ(fittext::zval, fittext::xval * fittext::ydashval);
  }
}

TEST_F(FoundationRig, FittextOfAFlatDesignRectangleStaysFinite) {
  h.screen = {640, 360};
  SceneObject* o = h.scenes->persistent().createObject("flat");
  auto* w = o->addComponent<ScreenWidget>();
  w->inset = {5, 5, 200, 0};
  o->addComponent<fittext>();
  h.scenes->runStarts();
  // The width still scales, 200 * 640 / 1280 = 100, and the offset of 5 is dropped, while the zero
  // height must not turn a ratio into infinity or NaN.
  EXPECT_EQ(w->inset, glm::vec4(0, 0, 100, 0));
}

TEST_F(FoundationRig, ControlsActivateHidesTheGroupAndPublishesItselfForTheLevel) {
  start(1280, 720);
  SceneObject* group = h.scenes->findIncludingHidden("NewPlayareabtns");
  ASSERT_NE(group, nullptr);
  EXPECT_FALSE(group->activeSelf());
  EXPECT_EQ(ControlsActivate::instance.get(), h.scenes->find("holder"));
  EXPECT_EQ(ControlsActivate::controls(), group);
  ControlsActivate::showControls(true);
  EXPECT_TRUE(group->activeInHierarchy());

  // The level scene goes: the published holder goes with it, and showing is then a no-op.
  h.scenes.reset();
  EXPECT_FALSE(ControlsActivate::instance);
  EXPECT_EQ(ControlsActivate::controls(), nullptr);
  ControlsActivate::showControls(true);
}

TEST_F(FoundationRig, StandbyPlaysAfter12SecondsAndRestartsOnEverySkipFrame) {
  start(1280, 720);
  ASSERT_EQ(audio.starts.size(), 1u);
  EXPECT_EQ(audio.starts[0].clip, "standby");
  // No frame has run since the start, so the clock still shows the time the delay was counted
  // from.
  EXPECT_NEAR(audio.starts[0].at, h.clock.timePrecise() + 12.0, 1e-9);
  frame();
  EXPECT_EQ(audio.starts.size(), 1u);
  JControlledCar::skip = true;
  frame();
  frame();
  // One start from loading plus one for each of the two skip frames.
  ASSERT_EQ(audio.starts.size(), 3u);
  EXPECT_LT(audio.starts[2].at, 0.0);  // from its beginning, now
  JControlledCar::skip = false;
  frame();
  EXPECT_EQ(audio.starts.size(), 3u);
  EXPECT_EQ(h.registry.find("standby")->order, order::kSkipConsumer);
  EXPECT_EQ(h.scenes->find("standbySound")->sendMessage("screenname", std::string("Menu")), 1);
}

}  // namespace
