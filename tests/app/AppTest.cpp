/*
 * Runs the application on small fixture scenes and checks its exit code, its log lines and the
 * state it leaves behind. The scene tests share a component, Hop, whose static members outlive a
 * scene change and so show in which order the old scene's frame and the new scene's creation ran.
 * Tests of output paths and of a missing home folder drive App directly, the latter in a child
 * process. The last two parse command lines and start the built program through a shell.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

#include "app/App.h"
#include "app/Options.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Clock.h"
#include "platform/store/KeyValueStore.h"
#include "support/GameRun.h"
#include "support/LogCapture.h"

using namespace rwd;

namespace {

const std::string kFixtures = std::string(RWD_TEST_DIR) + "/fixtures";

// Asks for the next scene on its first frame and writes a value after asking; with `pause`
// it stops game time and counts its delayed call.
struct Hop : Behaviour {
  // Scene to ask for; while it is empty the component stays where it is.
  std::string next;
  int value = 0;
  bool pause = false;
  // Static, because the Hop that writes it is in one scene and the Hop that reads it is in the
  // next.
  inline static int carried = 0;
  inline static int seenOnCreate = -1;
  inline static int delayedCalls = 0;
  void onCreate() override {
    seenOnCreate = carried;
    if (pause) {
      time().setTimeScale(0.f);
      // With the time scale at 0 these 0.1 s of game time never pass, so Tick must not run.
      invoke("Tick", 0.1f);
    }
  }
  void onFrame() override {
    if (!next.empty()) {
      scenes().load(next);
      // Written after load() on purpose: the next scene's onCreate can see this value only if the
      // change waits until this method has returned.
      carried = value;
      // Cleared so that the request is made once and not again on a later frame.
      next.clear();
    }
  }
  void Tick() { ++delayedCalls; }
};

void registerHop(ClassRegistry& r) {
  r.add<Hop>("Hop", [](ClassBuilder<Hop>& c) {
    // Fixture scenes set these fields by name, and the handler's name has to match the string
    // given to invoke().
    c.field("next", &Hop::next).field("value", &Hop::value).field("pause", &Hop::pause);
    c.handler("Tick", &Hop::Tick);
  });
}

struct AppRun : ::testing::Test {
  GameRun run;
  void SetUp() override {
    // Statics keep their values from one test to the next in the same process, so each test starts
    // by resetting them.
    Hop::carried = 0;
    Hop::seenOnCreate = -1;
    Hop::delayedCalls = 0;
    run.options.assetsDir = kFixtures;
    run.registerExtra = registerHop;
  }
};

TEST_F(AppRun, StartsInTheStartupSceneAndChangesSceneAfterTheFrame) {
  std::vector<std::string> scenesSeen;
  // Called once after each frame, so the index in scenesSeen is the frame number.
  run.afterFrame = [&](std::int64_t, Engine& e) { scenesSeen.push_back(e.scenes->activeName()); };
  EXPECT_EQ(run.run("", 5), 0);
  ASSERT_EQ(scenesSeen.size(), 5u);
  EXPECT_EQ(scenesSeen[0], "Startup");  // the request of frame 0 waits for frame 1
  EXPECT_EQ(scenesSeen[1], "Two");
  // The first scene's Hop wrote 7 after it had called load(), so the second scene was created
  // later than that write.
  EXPECT_EQ(Hop::seenOnCreate, 7);
  EXPECT_EQ(run.state["scene"], "Two");
  EXPECT_EQ(run.state["frames"], 5);
  EXPECT_TRUE(run.requested("two"));
  // The pauser froze game time: its 0.1 s delayed call never ran.
  EXPECT_EQ(Hop::delayedCalls, 0);
}

TEST_F(AppRun, StateOutHoldsEverySharedValue) {
  ASSERT_EQ(run.run("Two", 1), 0);
  for (const char* key : {"JControlledCar.currentlevel", "JControlledCar.skip", "waypoints.islanded", "multitouch.accelG",
                          "steerworking.wheelAngle", "newsmoothfollow.angle", "Loading.levelName",
                          "selectedBikeData.selectedbike", "fittext.zval"}) {
    EXPECT_TRUE(run.state.contains(key)) << key;
  }
  // 176 is the value this static starts with, so the state holds the real value and not just the
  // key.
  EXPECT_EQ(run.state["newsmoothfollow.angle"], 176);
}

TEST_F(AppRun, BrokenStartSceneExitsWithTheFileAndPath) {
  EXPECT_EQ(run.run("Broken", 3), 1);
  EXPECT_TRUE(run.logged("scenes/Broken.json: /objects/0/components/0/value: expected a whole number"));
}

TEST_F(AppRun, MissingStartSceneAndBadScriptsFail) {
  EXPECT_EQ(run.run("NoSuchScene", 3), 1);
  // A bad input script ends with 2, a start scene that cannot be loaded with 1.
  EXPECT_EQ(run.run("Two", 3, "0 jump 1 2\n"), 2);
  EXPECT_TRUE(run.logged("input.txt:1: unknown verb \"jump\""));
}

TEST_F(AppRun, HeadlessRunsRepeatExactly) {
  // Each line is a frame number, a verb and its arguments: a drag over frames 0 to 9, then the
  // right key held from 12 to 40, all within the 60 frames run.
  const std::string script = "0 down 100 100\n5 move 300 200\n9 up\n12 keydown right\n40 keyup right\n";
  ASSERT_EQ(run.run("Two", 60, script), 0);
  // Copied, because the second run replaces run.state.
  const auto first = run.state;
  ASSERT_EQ(run.run("Two", 60, script), 0);
  EXPECT_EQ(first, run.state);
}

// Headless runs get a stand-in for every service the game uses, so game code never checks one
// for null; a screenshot is still refused, as a headless run draws no frames.
TEST_F(AppRun, HeadlessRunsGetEveryServiceAndRefuseScreenshots) {
  int frames = 0;
  run.afterFrame = [&](std::int64_t, Engine& e) {
    // Pointers to unrelated types fit one array as const void*, so a single loop can check them.
    const void* services[] = {e.clock,   e.input,  e.screen, e.scenes,  e.routines, e.registry, e.gui,
                              e.overlay, e.tweens, e.audio,  e.physics, e.textures, e.store,    e.device};
    for (const void* p : services) EXPECT_NE(p, nullptr);
    ++frames;
  };
  // The folder exists, so the refusal can only come from the headless mode.
  run.options.screenshot = run.dataDir + "/shot.png";
  EXPECT_EQ(run.run("Two", 3), 1);
  EXPECT_EQ(frames, 3);
  EXPECT_TRUE(run.logged("--screenshot needs a window or --offscreen"));
  EXPECT_FALSE(std::filesystem::exists(run.options.screenshot));
  EXPECT_EQ(run.state["frames"], 3);  // the rest of the run is kept
}

// The files a run writes at its end are checked before its first frame: a run of many frames is
// not lost to a typo found only at exit.
TEST_F(AppRun, OutputsThatCouldNeverBeWrittenAreRefusedBeforeTheFirstFrame) {
  struct Case {
    const char* screenshot;
    const char* stateOut;
    std::int64_t frames;
    const char* error;
  };
  // Each row has one fault: the first has no frames, the other two have five frames but a folder
  // that does not exist.
  const Case cases[] = {
      {"shot.png", "", 0, "--screenshot needs at least one frame (--frames 0 draws none)"},
      {"/no/such/folder/shot.png", "", 5, "--screenshot: no folder \"/no/such/folder\" to write"},
      {"", "/no/such/folder/state.json", 5, "--state-out: no folder \"/no/such/folder\" to write"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    Options opt;
    opt.mode = RunMode::Headless;  // the checks come before the kind of run matters
    opt.assetsDir = kFixtures;
    opt.dataDir = run.dataDir;
    opt.scene = "Two";
    opt.frames = c.frames;
    opt.screenshot = c.screenshot;
    opt.stateOut = c.stateOut;
    // New for each row, so the count of 1 below belongs to this row's run alone.
    LogCapture log;
    int frames = 0;
    App app;
    app.registerExtra = registerHop;
    app.afterFrame = [&](std::int64_t, Engine&) { ++frames; };
    EXPECT_EQ(app.run(opt), 2);
    EXPECT_EQ(frames, 0);
    EXPECT_EQ(log.count(c.error), 1);
  }
}

// Without a per-user data folder the run says where its progress goes.
TEST(AppHome, WithoutAHomeFolderTheRunSaysWhereProgressGoes) {
  // The process id keeps test processes that run at the same time out of each other's folder.
  const std::filesystem::path here = std::filesystem::temp_directory_path() / ("rwd-nohome-" + std::to_string(::getpid()));
  std::filesystem::create_directories(here);
  // The environment and the working directory belong to the whole process, so they are changed in
  // a child and the other tests keep theirs.
  const pid_t pid = fork();
  if (pid == 0) {
    ::unsetenv("HOME");
    ::unsetenv("XDG_DATA_HOME");
    // _exit ends the child without running the test program's own exit handlers. The codes 2 to 5
    // tell which step failed.
    if (::chdir(here.c_str()) != 0) _exit(2);
    Options opt;
    opt.mode = RunMode::Headless;
    opt.assetsDir = kFixtures;
    opt.scene = "Two";
    opt.frames = 1;
    LogCapture log;
    App app;
    app.registerExtra = registerHop;
    if (app.run(opt) != 0) _exit(3);
    const std::string where = (here / "savedata").string();
    if (log.count("saved progress goes to " + where) != 1) _exit(4);
    _exit(std::filesystem::is_regular_file(here / "savedata" / kProgressFileName) ? 0 : 5);
  }
  // If waitpid fails, -1 stays here, and WIFEXITED(-1) is false, so a failed fork cannot pass as a
  // clean exit.
  int status = -1;
  waitpid(pid, &status, 0);
  std::filesystem::remove_all(here);
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(OptionsTest, CommandLineTable) {
  struct Case {
    std::vector<std::string> args;
    bool ok;
    const char* error;
  };
  // The huge numbers guard against wrapping: in 64 bits 18446744073709551617 would become 1, a
  // valid timeout, and 18446744073709551615 would become -1. An --msaa of -1 is refused although
  // that is the value stored for auto.
  const Case cases[] = {
      {{"--headless", "--size", "640x480", "--frames", "10", "--scene", "LEVEL1"}, true, ""},
      {{"--size", "640"}, false, "--size expects WxH"},
      {{"--size", "0x480"}, false, "--size expects WxH"},
      {{"--size", "16384x16384"}, false, "16 to 8192 each: the largest picture the renderer holds"},
      {{"--size", "8192x4608"}, true, ""},
      {{"--frames", "-3"}, false, "--frames expects a whole number"},
      {{"--frames", "18446744073709551615"}, false, "--frames expects a whole number"},
      {{"--http-timeout", "18446744073709551617"}, false, "--http-timeout expects whole seconds"},
      {{"--frames"}, false, "--frames needs a value"},
      {{"--bogus"}, false, "unknown option \"--bogus\""},
      {{"--config-url", "http://127.0.0.1:8000", "--http-timeout", "5"}, true, ""},
      {{"--config-url"}, false, "--config-url needs a value"},
      {{"--http-timeout", "0"}, false, "--http-timeout expects whole seconds from 1 to 300"},
      {{"--http-timeout", "2.5"}, false, "--http-timeout expects whole seconds"},
      {{"--msaa", "0"}, true, ""},
      {{"--msaa", "16"}, true, ""},
      {{"--msaa", "17"}, false, "--msaa expects auto or a whole number"},
      {{"--msaa", "-1"}, false, "--msaa expects auto or a whole number"},
      {{"--msaa", "4x"}, false, "--msaa expects auto or a whole number"},
      {{"--msaa", "Auto"}, false, "--msaa expects auto"},
      {{"--msaa"}, false, "--msaa needs a value"},
      {{"--check-scene"}, true, ""},
      {{"--check-scene", "LEVEL1", "--headless"}, true, ""},
      {{"--render-sound", "click", "out.wav"}, true, ""},
      {{"--render-sound", "click"}, false, "--render-sound needs a sound name and a WAV file"},
  };
  for (const auto& c : cases) {
    // New for each row, so no option carries over from the row before.
    Options o;
    std::string err;
    EXPECT_EQ(o.parse(c.args, err), c.ok) << c.args[0];
    if (!c.ok) {
      // The table holds only a part of the message, hence the substring search.
      EXPECT_NE(err.find(c.error), std::string::npos) << err;
    }
  }
  Options o;
  std::string err;
  ASSERT_TRUE(o.parse({"--headless", "--size", "640x480", "--frames", "10"}, err));
  EXPECT_EQ(o.mode, RunMode::Headless);
  EXPECT_EQ(o.width, 640);
  EXPECT_EQ(o.height, 480);
  EXPECT_EQ(o.frames, 10);
  EXPECT_EQ(o.msaa, -1);  // the renderer chooses
  ASSERT_TRUE(o.parse({"--msaa", "0"}, err));
  EXPECT_EQ(o.msaa, 0);
  // Parsed into the same object after 0 was stored, so this shows that auto sets -1 again and does
  // not merely leave the default.
  ASSERT_TRUE(o.parse({"--msaa", "auto"}, err));
  EXPECT_EQ(o.msaa, -1);
  EXPECT_NE(Options::usage().find("--state-out"), std::string::npos);
  ASSERT_TRUE(o.parse({"--config-url", "https://h", "--http-timeout", "7"}, err));
  EXPECT_EQ(o.configUrl, "https://h");
  // Given in seconds and kept in milliseconds: 7 becomes 7000.
  EXPECT_EQ(o.httpTimeoutMs, 7000);
  EXPECT_NE(Options::usage().find("--msaa"), std::string::npos);
  // --check-scene takes a file only when one follows.
  Options check;
  ASSERT_TRUE(check.parse({"--check-scene", "--assets", "/x"}, err));
  EXPECT_TRUE(check.checkScenes);
  EXPECT_EQ(check.checkScene, "");
  EXPECT_EQ(check.assetsDir, "/x");
  ASSERT_TRUE(check.parse({"--check-scene", "assets/scenes/LEVEL2.json"}, err));
  EXPECT_EQ(check.checkScene, "assets/scenes/LEVEL2.json");
}

// --render-sound writes the recipe as the game renders it and prints its length and peak.
TEST(RenderSound, WritesTheWavFileAndItsPeakOrNamesWhatIsWrong) {
  const std::string out = ::testing::TempDir() + "/rwd-render-click.wav";
  auto run = [](const std::string& args, std::string& text) {
    // 2>&1 joins the error output to the normal output, so text holds both.
    FILE* p = popen((std::string(RWD_BINARY) + " " + args + " 2>&1").c_str(), "r");
    char buf[512];
    text.clear();
    while (p && fgets(buf, sizeof buf, p)) text += buf;
    // pclose returns a wait status, from which the exit code is taken; -1 means the shell could
    // not be started.
    return p ? WEXITSTATUS(pclose(p)) : -1;
  };
  std::string text;
  ASSERT_EQ(run("--render-sound click " + out, text), 0) << text;
  // rfind from position 0 tests how the text starts; the digits of the peak are left open.
  EXPECT_EQ(text.rfind("click: 0.06 s, peak -", 0), 0u) << text;
  // A 44-byte WAV header, then 2 bytes for each of 0.06 * 44100 = 2646 samples: 5336 bytes.
  EXPECT_EQ(std::filesystem::file_size(out), 44u + 2u * 2646u);  // 0.06 s at 44100 Hz
  std::remove(out.c_str());
  EXPECT_EQ(run("--render-sound nothere " + out, text), 1);
  EXPECT_NE(text.find("nothere.json"), std::string::npos) << text;
  // A name that leads out to another folder ends with 2, while an unknown sound ends with 1.
  EXPECT_EQ(run("--render-sound ../scenes/LEVEL1 " + out, text), 2);
}

}  // namespace
