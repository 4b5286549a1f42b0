/*
 * Runs the game from a named scene for a set number of frames and checks which scenes follow, when
 * they change, how the spinners lay out and how advertisements hold the game. A test's afterFrame
 * callback records state after each frame and, at chosen frames, acts on the game by asking for a
 * scene or sending a message. scenesOf turns this into a list with one scene name per frame, so an
 * index is a frame number, and firstFrameIn finds where a scene first shows. The last test runs no
 * game and only parses command-line settings.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "foundation/Loading.h"
#include "foundation/xmlloading.h"
#include "platform/input/Screen.h"
#include "platform/overlay/ScreenText.h"
#include "platform/overlay/ScreenWidget.h"
#include "platform/ads/AdNetworks.h"
#include "platform/audio/Audio.h"
#include "platform/render/Textures.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Clock.h"
#include "remote/GameConfigs.h"
#include "remote/LoadXML.h"
#include "support/FixtureAssets.h"
#include "support/GameRun.h"

using namespace game;

using namespace rwd;

namespace {

// The built game data with extra plain scenes (named as a test needs) beside the real ones.
struct FlowAssets : FixtureAssets {
  FlowAssets() : FixtureAssets("rwd-flow-") {
    namespace fs = std::filesystem;
    // copy_file creates no directory and throws if the target file exists, so the base must have
    // made dir/scenes, and a test adds its own scenes only after this constructor.
    for (const auto& e : fs::directory_iterator(fs::path(RWD_DEFAULT_ASSETS) / "scenes")) {
      fs::copy_file(e.path(), fs::path(dir) / "scenes" / e.path().filename());
    }
  }
};

// The scene of every frame of a run.
std::vector<std::string> scenesOf(GameRun& run, const std::string& start, int frames,
                                  const std::function<void(std::int64_t, Engine&)>& each = {}) {
  std::vector<std::string> seen;
  run.afterFrame = [&](std::int64_t f, Engine& e) {
    seen.push_back(e.scenes->activeName());
    if (each) each(f, e);
  };
  EXPECT_EQ(run.run(start, frames), 0);
  return seen;
}

int firstFrameIn(const std::vector<std::string>& seen, const std::string& scene) {
  for (std::size_t i = 0; i < seen.size(); ++i) {
    if (seen[i] == scene) return static_cast<int>(i);
  }
  return -1;
}

TEST(SceneFlow, TheLoadingScreenShowsForOneSecondThenItsTargetWhateverTheSpelling) {
  FlowAssets a;
  a.scene("Target", "TruckSelection");
  a.scene("Target", "Target");
  for (const std::string target : {"Target", "Truckselection", "TRUCKSELECTION"}) {
    SCOPED_TRACE(target);
    GameRun run;
    a.use(run);
    // The run starts by setting the target and going through the loading screen, as a screen does.
    const auto seen = scenesOf(run, "Menu", 120, [&](std::int64_t f, Engine& e) {
      // levelName has to be set before the loading screen starts, as that is where it takes its
      // target from. This is done in frame 0 only, or the loading screen would be asked for again
      // on every frame.
      if (f == 0) {
        Loading::levelName = target;
        e.scenes->load("Loading");
      }
    });
    const int in = firstFrameIn(seen, "Loading");
    const int out = firstFrameIn(seen, target == "Target" ? "Target" : "TruckSelection");
    ASSERT_GE(in, 0);
    ASSERT_GT(out, in);
    EXPECT_EQ(out - in, 61);                            // one second of 1/60 s frames, then the change after that frame
    EXPECT_EQ(run.state["Loading.levelName"], target);  // kept after the change
  }
}

TEST(SceneFlow, TheSpinnerTurnsAHundredDegreesASecondFromTen) {
  FlowAssets a;
  GameRun run;
  a.use(run);
  std::vector<float> angles;
  scenesOf(run, "Loading", 61, [&](std::int64_t, Engine& e) {
    SceneObject* o = e.scenes->find("Loader");
    if (auto* l = o ? o->getComponent<Loading>() : nullptr) angles.push_back(l->angle);
  });
  ASSERT_EQ(angles.size(), 61u);
  // The angle is read after the frame's turn: the first sample is 10 + 100/60, about 11.67, and
  // the sixtieth, at index 59, is 10 + 60 * 100/60 = 110.
  EXPECT_NEAR(angles[0], 10.f + 100.f / 60.f, 1e-3);
  EXPECT_NEAR(angles[59], 110.f, 1e-2);
}

// Both spinners lay themselves out for the screen: 1000 x 600 here.
TEST(SceneFlow, TheSpinnersLayOutForTheScreenAndTheStartUpSpinnerLoadsNothing) {
  FlowAssets a;
  a.scene("Spinner", "Spinner");
  for (const std::string scene : {"Loading", "Spinner"}) {
    SCOPED_TRACE(scene);
    GameRun run;
    a.use(run);
    run.options.width = 1000;
    run.options.height = 600;
    glm::vec4 wheel{0.f}, base{0.f}, spinner{0.f};
    glm::vec2 text{0.f};
    float angle = 0.f;
    const auto seen = scenesOf(run, scene, 120, [&](std::int64_t f, Engine& e) {
      // One sample, after 61 frames, while either scene is still up. wheel and loadText have to
      // exist in both scenes; the objects looked up behind a null check may be absent from one of
      // them.
      if (f != 60) return;
      wheel = e.scenes->find("wheel")->getComponent<ScreenWidget>()->inset;
      text = e.scenes->find("loadText")->getComponent<ScreenText>()->offset;
      if (SceneObject* o = e.scenes->find("wheelbase")) base = o->getComponent<ScreenWidget>()->inset;
      if (SceneObject* o = e.scenes->find("Loader")) spinner = o->getComponent<Loading>()->wheelPosition;
      if (SceneObject* o = e.scenes->find("Spinner")) {
        spinner = o->getComponent<xmlloading>()->wheelPosition;
        angle = o->getComponent<xmlloading>()->angle;
      }
    });
    EXPECT_EQ(wheel, glm::vec4(0, 0, 1000, 600));
    EXPECT_NEAR(text.x, 1000 / 2.2f, 1e-3);
    EXPECT_EQ(text.y, 500.f);
    // Positions follow the width: 1000 / 2.3 is about 434.8 for both spinners, 1000 / 2.2 about
    // 454.5 for the text.
    EXPECT_NEAR(spinner.x, 1000 / 2.3f, 1e-3);
    EXPECT_EQ(glm::vec3(spinner.y, spinner.z, spinner.w), glm::vec3(200, 200, 200));
    if (scene == "Loading") {
      EXPECT_NEAR(base.x, 1000 / 2.3f, 1e-3);
      EXPECT_EQ(glm::vec3(base.y, base.z, base.w), glm::vec3(200, 100, 100));
    } else {
      EXPECT_NEAR(angle, 10.f + 100.f * 61.f / 60.f, 1e-2);
      EXPECT_EQ(seen.back(), "Spinner");  // it loads nothing itself
      // 120 frames is about twice the second after which the Loading scene would have asked for
      // its target, so an empty list shows that nothing was asked for.
      EXPECT_TRUE(run.state["requests"].empty());
    }
  }
}

TEST(SceneFlow, AnUnknownTargetLeavesTheLoadingScreenSpinning) {
  FlowAssets a;
  GameRun run;
  a.use(run);
  const auto seen = scenesOf(run, "Menu", 150, [&](std::int64_t f, Engine& e) {
    if (f == 0) {
      Loading::levelName = "world1";
      e.scenes->load("Loading");
    }
  });
  EXPECT_EQ(seen.back(), "Loading");
  // The target was asked for, so the run stays in Loading because no such scene could be loaded,
  // not because the second never ended.
  EXPECT_TRUE(run.requested("world1"));
}

TEST(SceneFlow, GameConfigGoesToTheMenuAfterOneSecondAndThePlayButtonThroughLoadingToTheAircraftSelection) {
  GameRun play;
  play.options.ads = "fake";
  const auto path = scenesOf(play, "GameConfig", 200, {});
  EXPECT_EQ(firstFrameIn(path, "Menu"), 61);
  GameRun tap;
  tap.options.ads = "fake";
  std::vector<std::string> shown;
  tap.afterFrame = [&](std::int64_t, Engine& e) {
    if (shown.empty() || shown.back() != e.scenes->activeName()) shown.push_back(e.scenes->activeName());
  };
  // The press at frame 150 comes well after Menu appears at 61 and leaves 70 frames, enough for
  // the loading screen's second, so TruckSelection is requested before the run ends.
  ASSERT_EQ(tap.run("GameConfig", 220, "150 press PlayBtn\n152 up\n"), 0);
  ASSERT_GE(shown.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(shown.begin(), shown.begin() + 3),
            (std::vector<std::string>{"GameConfig", "Menu", "Loading"}));
  EXPECT_TRUE(tap.requested("TruckSelection"));
  EXPECT_EQ(tap.state["GameConfigs.mee"], "GameConfigs");
  EXPECT_EQ(tap.state["Loading.levelName"], "TruckSelection");
}

// The desktop stand-ins with a promotion picture: ready after their short load, shown full
// screen over the current scene, game time and sound held until a tap closes it.
TEST(SceneFlow, LocalAdvertisementShowsThePromotionPictureAndHoldsTheGameUntilTapped) {
  GameRun run;
  run.options.ads = "local";
  std::vector<double> times;
  std::vector<bool> up;
  std::vector<bool> soundHeld;
  bool pictureStored = false;
  run.afterFrame = [&](std::int64_t f, Engine& e) {
    if (f == 0) {
      LoadXML::promoImage.width = 4;
      LoadXML::promoImage.height = 2;
      // 4 x 2 pixels of four bytes, 32 bytes in all; the width of 4 is what the texture check
      // below looks for.
      LoadXML::promoImage.rgba.assign(4 * 2 * 4, 200);
    }
    if (f == 90) {
      // Sent before up is recorded in the same callback, so up[90] is already true; frame 91 is
      // the first to run wholly with the picture showing, which is why the time check starts
      // there.
      SceneObject* o = GameConfigs::mee.get();
      o->sendMessage("ShowAd", std::string("menu"));
    }
    times.push_back(e.clock->timePrecise());
    up.push_back(e.ads->presenter().showing());
    soundHeld.push_back(e.audio->held());
    pictureStored = pictureStored || e.textures->size(AdPresenter::kPictureTexture).x == 4;
  };
  ASSERT_EQ(run.run("GameConfig", 150, "120 down 300 300\n121 up\n"), 0);
  EXPECT_FALSE(up[89]);
  for (int f = 90; f < 120; ++f) EXPECT_TRUE(up[f]) << f;
  EXPECT_FALSE(up[120]);                    // the tap closed it, and the game did not see the tap
  EXPECT_DOUBLE_EQ(times[119], times[91]);  // game time held while it was up
  EXPECT_GT(times[125], times[119]);
  EXPECT_TRUE(soundHeld[100]);
  EXPECT_FALSE(soundHeld[125]);
  EXPECT_TRUE(pictureStored);
  EXPECT_EQ(run.state["scene"], "Menu");
}

TEST(SceneFlow, LocalWithoutAPictureAndOffShowNothingDemoShowsThePlaceholder) {
  struct Case {
    const char* mode;
    bool shows;
  } cases[] = {{"local", false}, {"off", false}, {"demo", true}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.mode);
    GameRun run;
    run.options.ads = c.mode;
    bool shown = false;
    // Starts at a value that is not the expected one, so Placeholder can only have come from the
    // presenter.
    AdLook look = AdLook::Picture;
    run.afterFrame = [&](std::int64_t f, Engine& e) {
      if (f == 90) GameConfigs::mee.get()->sendMessage("ShowAd", std::string("levelcomplete"));
      if (e.ads->presenter().showing()) {
        shown = true;
        look = e.ads->presenter().look();
      }
    };
    ASSERT_EQ(run.run("GameConfig", 100), 0);
    EXPECT_EQ(shown, c.shows);
    if (c.shows) {
      EXPECT_EQ(look, AdLook::Placeholder);
    }
  }
}

TEST(SceneFlow, BadAdvertisingSettingsAreACommandLineError) {
  Options o;
  std::string err;
  // The first entry spells out its type because the element type of the list is deduced from it;
  // the nested braces alone have none.
  for (std::vector<std::string> args : {std::vector<std::string>{"--ads", "fake"},
                                        {"--ads", "on"},
                                        {"--ad-unit", "ca-app-pub-123/456"},
                                        {"--ad-placement", "1_2"},
                                        {"--ad-app-key", "0A1B2C3D"},
                                        {"--more-games", "market://details?id=x"},
                                        {"--more-games", "file:///etc/passwd"}}) {
    SCOPED_TRACE(args[0] + " " + args[1]);
    Options fresh;
    EXPECT_FALSE(fresh.parse(args, err));
    EXPECT_FALSE(err.empty());
  }
  // The same settings in an accepted form: the app key is in lower case where the refused one is
  // in upper case, and the link is https where market and file links are refused.
  EXPECT_TRUE(o.parse(
      {"--ads", "demo", "--ad-unit", "ca-app-pub-1234567890123456/1234567890", "--ad-placement",
       "123456789012345_123456789012345", "--ad-app-key", "0a1b2c3d", "--more-games", "https://store.example/dev?id=maker"},
      err))
      << err;
  EXPECT_EQ(o.ads, "demo");
  EXPECT_EQ(o.adAppKey, "0a1b2c3d");
}

}  // namespace
