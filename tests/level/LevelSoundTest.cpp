// The level's sounds as the player drives: the engine note follows the accelerate pedal, the
// tyres screech when the brake goes on at speed, and a crash sounds at an obstacle. Headless
// runs have no audio device, so this also shows every one of them is harmless without one.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "LevelAssets.h"
#include "level/sound/standby.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "support/LogLines.h"

using namespace game;

using namespace rwd;

namespace {

TEST(LevelSound, EngineNoteFollowsThePedalAndTheTyresScreechUnderTheBrake) {
  GameRun run;
  run.options.logLevel = "info";
  float idle = 0.f, open = 0.f, closing = 0.f, closed = 0.f, openVolume = 0.f, idleVolume = 0.f;
  run.afterFrame = [&](std::int64_t f, Engine& e) {
    auto* source = componentOn<AudioSource>(e, "StandbySound");
    if (!source) return;
    if (f == 50) idle = source->pitch(), idleVolume = source->volume;
    if (f == 940) open = source->pitch(), openVolume = source->volume;
    if (f == 980) closing = source->pitch();
    if (f == 1100) closed = source->pitch();
  };
  // The park-level-1 keyboard drive: the up arrow held from frame 60 to 950, then the brake.
  run.run("LEVEL1", 1101,
          "30 keydown space\n31 keyup space\n60 keydown up\n303 keydown right\n388 keyup right\n"
          "950 keyup up\n950 keydown down\n1100 keyup down\n");
  EXPECT_FLOAT_EQ(idle, 1.f);
  EXPECT_NEAR(open, standby::kThrottlePitch, 1e-3f);
  EXPECT_NEAR(openVolume, idleVolume * standby::kThrottleVolume, 1e-3f);
  EXPECT_GT(closing, 1.05f);  // falls back with a lag, not at once
  EXPECT_LT(closing, open);
  EXPECT_FLOAT_EQ(closed, 1.f);
  // The right turn (60 degrees takes half a second) and the brake at full speed.
  EXPECT_EQ(countLinesWith(run.log, "tyres screech"), 2);
}

// Stands in for the sound service once the level runs: notes which one-shot sounds the game
// starts, by clip name.
struct OneShots : Audio {
  std::vector<std::string> clips;
  float masterVolume() const override { return 1.f; }
  void setMasterVolume(float) override {}
  void update(double) override {}
  int play(const std::string& clip, bool loop, float, double) override {
    if (!loop) clips.push_back(clip);
    return static_cast<int>(clips.size()) + 1;
  }
  void preload(const std::string&) override {}
  void stop(int) override {}
  bool isPlaying(int) const override { return false; }
  bool isScheduled(int) const override { return false; }
  bool hasDevice() const override { return false; }
};

TEST(LevelSound, ACrashSoundsAtTheObstacleAndTheFailedScreensButtonsClick) {
  OneShots sounds;  // outlives the run, whose sound sources stop when their scenes go
  GameRun run;
  Audio* real = nullptr;
  std::string sceneAtCrash;
  run.afterFrame = [&](std::int64_t f, Engine& e) {
    if (f == 0) real = std::exchange(e.audio, &sounds);
    if (sceneAtCrash.empty() && !sounds.clips.empty() && sounds.clips.back() == "crash") sceneAtCrash = e.scenes->activeName();
    if (f == 1110) e.audio = real;
  };
  std::ifstream crash(std::string(RWD_TEST_DIR) + "/../game/crash_level1.txt");
  std::stringstream script;
  script << crash.rdbuf() << "1100 press retry\n1102 up\n";
  run.run("LEVEL1", 1111, script.str());
  EXPECT_EQ(sceneAtCrash, "LEVEL1");  // at the hit, not with the failed screen
  EXPECT_EQ(std::count(sounds.clips.begin(), sounds.clips.end(), "crash"), 1);
  EXPECT_EQ(std::count(sounds.clips.begin(), sounds.clips.end(), "click"), 1);
  EXPECT_TRUE(run.requested("Loading"));
}

}  // namespace
