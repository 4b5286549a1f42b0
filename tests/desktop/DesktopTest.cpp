// The game as a desktop program: where an installed binary finds its data, --version, the
// window's remembered size and full screen, and a window run without a display.
#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "level/controller/JControlledCar.h"
#include "app/AssetsDir.h"
#include "app/DesktopWindow.h"
#include "app/Options.h"
#include "platform/input/Input.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Engine.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/Settings.h"
#include "support/GameRun.h"

using namespace game;

namespace fs = std::filesystem;
using rwd::DesktopWindow;

namespace {

struct TempDir {
  fs::path path;
  TempDir() {
    std::random_device rd;
    path = fs::temp_directory_path() / ("rwd-desktop-" + std::to_string(rd()) + std::to_string(rd()));
    fs::create_directories(path);
  }
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

// Runs the game binary with `env` before it (an `env ...` prefix) and returns its exit status.
int runGame(const std::string& env, const std::string& args, std::string& text) {
  FILE* p = popen((env + " timeout 30 " + std::string(RWD_BINARY) + " " + args + " 2>&1").c_str(), "r");
  char buf[512];
  text.clear();
  while (p && fgets(buf, sizeof buf, p)) text += buf;
  return p ? WEXITSTATUS(pclose(p)) : -1;
}

}  // namespace

TEST(InstalledAssets, FoundBesideTheBinaryOnlyWhereTheyAre) {
  TempDir t;
  fs::create_directories(t.path / "usr/share/runwaydock/scenes");
  fs::create_directories(t.path / "opt/games/bin");
  const std::string want = (t.path / "usr/share/runwaydock").string();
  EXPECT_EQ(rwd::installedAssetsDir((t.path / "usr/bin/").string(), "bin", "share/runwaydock"), want);
  EXPECT_EQ(rwd::installedAssetsDir((t.path / "usr/bin").string(), "bin", "share/runwaydock"), want);
  // A bin folder two deep climbs two folders; a prefix without the data finds none.
  fs::create_directories(t.path / "opt/share/runwaydock/scenes");
  EXPECT_EQ(rwd::installedAssetsDir((t.path / "opt/games/bin/").string(), "games/bin", "share/runwaydock"),
            (t.path / "opt/share/runwaydock").string());
  EXPECT_EQ(rwd::installedAssetsDir((t.path / "build/release/").string(), "bin", "share/runwaydock"), "");
  EXPECT_EQ(rwd::installedAssetsDir("", "bin", "share/runwaydock"), "");
  // The build tree's binary has no installed data and keeps the built assets.
  EXPECT_EQ(rwd::defaultAssetsDir(), RWD_DEFAULT_ASSETS);
}

TEST(Version, PrintsTheNameVersionAndCommitAndExitsZero) {
  std::string text;
  ASSERT_EQ(runGame("", "--version", text), 0) << text;
  EXPECT_EQ(text.rfind("Runway Dock 3D 1.", 0), 0u) << text;
  EXPECT_NE(text.find("(commit "), std::string::npos) << text;
  EXPECT_EQ(text.find("(commit )"), std::string::npos) << text;
}

// Without a display a window run used to fall back to a driver that draws nowhere and run unseen
// for good; now it says so and stops. A driver the player names is still taken.
TEST(NoDisplay, AWindowRunSaysThereIsNoDisplayAndExitsOne) {
  TempDir t;
  std::string text;
  const std::string env = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER";
  EXPECT_EQ(runGame(env, "--frames 600 --data-dir " + t.path.string(), text), 1) << text;
  EXPECT_NE(text.find("no display"), std::string::npos) << text;
  EXPECT_NE(text.find("--offscreen"), std::string::npos) << text;
  struct Case {
    const char* driver;
    const char* requested;
    bool refused;
  } cases[] = {{"offscreen", nullptr, true},      {"dummy", "", true},     {"evdev", nullptr, true},
               {"offscreen", "offscreen", false}, {"x11", nullptr, false}, {"wayland", nullptr, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(!DesktopWindow::displayProblem(c.driver, c.requested).empty(), c.refused) << c.driver;
  }
}

// On a machine without a sound device the sound library's own error lines (ALSA prints several
// for a device it cannot open) do not reach the player: one warning of the game's says it plays
// without sound. Needs a display: a private Xvfb when it is installed.
TEST(NoSoundDevice, OneWarningOfTheGamesAndNothingOfTheSoundLibrary) {
  if (std::system("command -v Xvfb >/dev/null 2>&1") != 0) GTEST_SKIP() << "Xvfb is not installed";
  TempDir t;
  std::random_device rd;
  const std::string display = ":" + std::to_string(300 + rd() % 600);
  const std::string xvfb = "Xvfb " + display + " -screen 0 640x480x24 -nolisten tcp >/dev/null 2>&1 & echo $!";
  FILE* p = popen(xvfb.c_str(), "r");
  char pid[32] = {0};
  if (p && !fgets(pid, sizeof pid, p)) pid[0] = 0;
  if (p) pclose(p);
  std::string text;
  int status = -1;
  for (int attempt = 0; attempt < 50 && status != 0; ++attempt) {
    // An ALSA device that no machine has: ALSA's error lines come whatever the machine holds.
    status = runGame("env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=" + display + " SDL_AUDIODRIVER=alsa AUDIODEV=rwd_no_such_pcm",
                     "--scene Menu --frames 5 --size 320x240 --data-dir " + t.path.string(), text);
    if (status != 0 && text.find("no display") != std::string::npos) {
      usleep(100000);  // Xvfb is still starting
    } else {
      break;
    }
  }
  if (pid[0]) std::system(("kill " + std::string(pid) + " 2>/dev/null").c_str());
  EXPECT_EQ(status, 0) << text;
  EXPECT_EQ(text.find("ALSA lib"), std::string::npos) << text;
  EXPECT_NE(text.find("[warning] audio: no sound device"), std::string::npos) << text;
}

// A stored window size larger than the display (a tool stretched the window once) opens at the
// display's usable area at most, not at 16000 x 16000.
TEST(WindowSize, AStoredSizePastTheDisplayOpensWithinIt) {
  if (std::system("command -v Xvfb >/dev/null 2>&1") != 0) GTEST_SKIP() << "Xvfb is not installed";
  TempDir t;
  rwd::openStore(t.path.string())->setString(rwd::settings::kWindowSize, "16000x16000");
  std::random_device rd;
  const std::string display = ":" + std::to_string(300 + rd() % 600);
  FILE* p = popen(("Xvfb " + display + " -screen 0 640x480x24 -nolisten tcp >/dev/null 2>&1 & echo $!").c_str(), "r");
  char pid[32] = {0};
  if (p && !fgets(pid, sizeof pid, p)) pid[0] = 0;
  if (p) pclose(p);
  const std::string shot = (t.path / "shot.png").string();
  std::string text;
  int status = -1;
  for (int attempt = 0; attempt < 50 && status != 0; ++attempt) {
    status = runGame("env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy DISPLAY=" + display,
                     "--scene Menu --frames 3 --screenshot " + shot + " --data-dir " + t.path.string(), text);
    if (status != 0 && text.find("no display") != std::string::npos) usleep(100000);
    else break;
  }
  if (pid[0]) std::system(("kill " + std::string(pid) + " 2>/dev/null").c_str());
  ASSERT_EQ(status, 0) << text;
  std::ifstream in(shot, std::ios::binary);
  unsigned char header[24] = {0};
  in.read(reinterpret_cast<char*>(header), sizeof header);
  const auto be32 = [&](int at) { return (header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3]; };
  EXPECT_LE(be32(16), 640);
  EXPECT_LE(be32(20), 480);
  EXPECT_GT(be32(16), 0);
}

TEST(WindowSize, ReadsTheStoredSizeUnlessTheCommandLineGivesOne) {
  auto store = rwd::createMemoryStore();
  rwd::Options o;
  int w = 0, h = 0;
  DesktopWindow::startSize(o, *store, w, h);
  EXPECT_EQ(w, 1280);
  EXPECT_EQ(h, 720);
  for (const char* bad : {"", "800", "800x", "x600", "800x600x1", "8x600", "800x99999", "-800x600", "800 x600"}) {
    store->setString(rwd::settings::kWindowSize, bad);
    DesktopWindow::startSize(o, *store, w, h);
    EXPECT_EQ(w, 1280) << bad;
    EXPECT_EQ(h, 720) << bad;
  }
  store->setString(rwd::settings::kWindowSize, "1000x700");
  DesktopWindow::startSize(o, *store, w, h);
  EXPECT_EQ(w, 1000);
  EXPECT_EQ(h, 700);
  std::string err;
  ASSERT_TRUE(o.parse({"--size", "640x480", "--fullscreen"}, err)) << err;
  EXPECT_TRUE(o.fullscreen);
  DesktopWindow::startSize(o, *store, w, h);
  EXPECT_EQ(w, 640);
  EXPECT_EQ(h, 480);
}

// The window the renderer opened (SDL's offscreen driver stands in for a desktop): a resize is
// stored once it settles, F11 and Alt+Enter switch full screen, and a full-screen size is not
// one to come back to.
TEST(WindowSize, AResizedWindowIsStoredAndFullScreenSwitchesWithTheKeys) {
  auto store = rwd::createMemoryStore();
  rwd::RenderOptions ro;
  ro.offscreen = true;
  ro.width = 320;
  ro.height = 200;
  std::string err;
  auto renderer = rwd::createRenderer(ro, err);
  ASSERT_TRUE(renderer) << err;
  SDL_Window* sdlWindow = SDL_GL_GetCurrentWindow();
  ASSERT_NE(sdlWindow, nullptr);
  {
    DesktopWindow window(*store, false);
    window.update();
    EXPECT_FALSE(store->hasKey(rwd::settings::kWindowSize));  // an opened window is not a choice
    SDL_SetWindowSize(sdlWindow, 400, 300);
    window.update();  // not settled yet
    EXPECT_FALSE(store->hasKey(rwd::settings::kWindowSize));
    SDL_Delay(600);
    window.update();
    EXPECT_EQ(store->getString(rwd::settings::kWindowSize), "400x300");

    auto press = [](SDL_Keycode key, Uint16 mod) {
      SDL_Event e{};
      e.type = SDL_KEYDOWN;
      e.key.keysym.sym = key;
      e.key.keysym.mod = mod;
      SDL_PushEvent(&e);
      SDL_PumpEvents();
    };
    press(SDLK_RETURN, KMOD_NONE);  // Enter alone is not the switch
    window.update();
    EXPECT_FALSE(window.fullscreen());
    press(SDLK_F11, KMOD_NONE);
    window.update();
    EXPECT_TRUE(window.fullscreen());
    SDL_Delay(600);
    window.update();
    EXPECT_EQ(store->getString(rwd::settings::kWindowSize), "400x300");
    press(SDLK_RETURN, KMOD_LALT);
    window.update();
    EXPECT_FALSE(window.fullscreen());
    SDL_SetWindowSize(sdlWindow, 1000, 700);  // still the switch's: no size of the player's
    SDL_Delay(1100);
    window.update();
    EXPECT_EQ(store->getString(rwd::settings::kWindowSize), "400x300");
    SDL_SetWindowSize(sdlWindow, 500, 320);
  }  // a size not settled yet is stored when the window goes
  EXPECT_EQ(store->getString(rwd::settings::kWindowSize), "500x320");
}

// A window that loses focus pauses a level in play, as the pause button does, but not one whose
// aircraft is parked: the result card is on its way.
TEST(FocusLoss, DoesNotPauseAParkedLevel) {
  std::ifstream in(std::string(RWD_TEST_DIR) + "/../driving/park_level1_keyboard.txt");
  ASSERT_TRUE(in);
  std::stringstream script;
  script << in.rdbuf();
  GameRun run;
  std::int64_t parkedAt = -1;
  bool pausedAfterParking = false;
  run.afterFrame = [&](std::int64_t frame, rwd::Engine& e) {
    if (parkedAt < 0 && JControlledCar::levelcomplete) {
      parkedAt = frame;
      e.input->loseFocus();
    } else if (parkedAt >= 0 && frame < parkedAt + 30) {
      pausedAfterParking = pausedAfterParking || JControlledCar::gamepause;
    }
  };
  ASSERT_EQ(run.run("LEVEL1", 1300, script.str()), 0);
  ASSERT_GT(parkedAt, 0);
  EXPECT_FALSE(pausedAfterParking);
}
