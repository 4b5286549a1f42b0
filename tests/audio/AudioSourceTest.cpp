#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioClasses.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/CoreServices.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Clock.h"
#include "platform/time/Routines.h"
#include "support/LogCapture.h"

namespace rwd {
namespace {

// Sound sources in a scene, with the engine's frame order: behaviours first, then the audio
// service sees the frame's game time.
struct SoundScene : ::testing::Test, CoreServices {
  std::unique_ptr<Audio> audio;
  std::unique_ptr<SceneManager> scenes;
  LogCapture log;

  void SetUp() override {
    audio = createAudio(false, RWD_TEST_DIR "/fixtures");
    engine.audio = audio.get();
    registerAudioClasses(registry);
    scenes = std::make_unique<SceneManager>(engine, RWD_TEST_DIR "/fixtures");
    engine.scenes = scenes.get();
    std::string err;
    ASSERT_TRUE(scenes->loadNow("Sounds", err)) << err;
    frame();
  }
  void TearDown() override { scenes.reset(); }
  void frame() {
    scenes->applyPending();
    clock.beginFrame(1.f / 60.f);
    scenes->runFrame();
    scenes->endFrame();
    audio->update(clock.timePrecise());
  }
  AudioSource& source(const char* name) { return *scenes->findIncludingHidden(name)->getComponent<AudioSource>(); }
};

TEST_F(SoundScene, PlayOnAwakeStartsAtSceneStartAndABrokenClipIsSilentWithOneLine) {
  EXPECT_TRUE(source("Hum").isPlaying());
  EXPECT_FALSE(source("Chime").isPlaying());
  EXPECT_FALSE(source("Broken").isPlaying());
  source("Broken").play();
  EXPECT_EQ(log.count("typo.json: layers/0/frq: unknown field"), 1);
}

TEST_F(SoundScene, DelayedStartWaitsTwelveSecondsOfGameTimeAndPauseHoldsIt) {
  AudioSource& chime = source("Chime");
  chime.playDelayed(12.f);
  const double t0 = clock.timePrecise();
  clock.setTimeScale(0.f);
  for (int i = 0; i < 600; ++i) frame();  // ten paused seconds do not count
  clock.setTimeScale(1.f);
  for (int i = 0; i < 719; ++i) frame();  // 11.983 s of game time
  EXPECT_FALSE(chime.isPlaying());
  EXPECT_TRUE(chime.isScheduled());
  frame();  // 12 s
  EXPECT_NEAR(clock.timePrecise() - t0, 12.0, 1e-5);
  EXPECT_TRUE(chime.isPlaying());
}

TEST_F(SoundScene, PlayReplacesTheSourcesSoundStopIsIdempotentAndDestroyEndsTheSound) {
  AudioSource& chime = source("Chime");
  chime.playDelayed(12.f);
  chime.play();  // the source's one sound is now, not in 12 s
  EXPECT_TRUE(chime.isPlaying());
  EXPECT_FALSE(chime.isScheduled());
  for (int i = 0; i < 90; ++i) frame();
  EXPECT_FALSE(chime.isPlaying());  // a one-second clip, not looping
  chime.stop();
  chime.stop();

  AudioSource& hum = source("Hum");
  for (int i = 0; i < 120; ++i) frame();
  EXPECT_TRUE(hum.isPlaying());  // looping past its length
  hum.stop();
  EXPECT_FALSE(hum.isPlaying());
  hum.play();
  ASSERT_TRUE(hum.isPlaying());
  // Sounds end with their scene: no handle this scene was given still plays.
  scenes->load("Quiet");
  frame();
  int stillPlaying = 0;
  for (int h = 1; h < 10; ++h) stillPlaying += audio->isPlaying(h);
  EXPECT_EQ(stillPlaying, 0);
}

}  // namespace
}  // namespace rwd
