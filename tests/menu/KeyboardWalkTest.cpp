// Every button of the main menu, the settings screen and the pause panel is reached and pressed
// with keys alone: the arrows (a controller's d-pad) and Enter (a controller's A).
#include <gtest/gtest.h>

#include <string>

#include "platform/audio/Audio.h"
#include "platform/overlay/ScreenWidget.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Clock.h"
#include "screens/mute.h"
#include "support/GameRun.h"
#include "support/SceneLookup.h"

using namespace game;
using rwd::Engine;

namespace {

std::string keys(int frame, const char* key) {
  return std::to_string(frame) + " keydown " + key + "\n" + std::to_string(frame + 1) + " keyup " + key + "\n";
}

TEST(KeyboardWalk, TheMenuReachesPlayAndSettings) {
  // Enter on the menu is PLAY; Down then Enter is SETTINGS (once the buttons have come in).
  GameRun play;
  ASSERT_EQ(play.run("Menu", 250, keys(200, "enter")), 0);
  EXPECT_TRUE(play.requested("Loading"));
  EXPECT_FALSE(play.requested("settingsnew"));
  GameRun settings;
  ASSERT_EQ(settings.run("Menu", 250, keys(196, "down") + keys(200, "enter")), 0);
  EXPECT_TRUE(settings.requested("settingsnew"));
  EXPECT_FALSE(settings.requested("Loading"));
  // Down twice wraps back to PLAY.
  GameRun round;
  ASSERT_EQ(round.run("Menu", 250, keys(192, "down") + keys(196, "down") + keys(200, "enter")), 0);
  EXPECT_TRUE(round.requested("Loading"));
}

TEST(KeyboardWalk, TheSettingsScreenReachesSoundAndHome) {
  // Up from the first row is SOUND: Enter mutes; Up again is HOME: Enter goes to the menu.
  GameRun run;
  float volume = -1.f;
  run.afterFrame = [&](std::int64_t f, Engine& e) {
    if (f == 40) volume = e.audio->masterVolume();
  };
  ASSERT_EQ(run.run("settingsnew", 60, keys(20, "up") + keys(30, "enter") + keys(44, "up") + keys(50, "enter")), 0);
  EXPECT_EQ(volume, 0.f);
  EXPECT_EQ(run.state["mute.mute1"], true);
  EXPECT_TRUE(run.requested("Menu"));
}

TEST(KeyboardWalk, ThePausePanelReachesEveryButton) {
  const std::string landed = "60 down 700 300\n61 up\n" + keys(100, "escape");
  // Focus order: resume, then top to bottom home, restart, sound, more games.
  // More games is there only with a store page set; without one the focus passes it by and the
  // fourth Down is resume again.
  struct Case {
    int downs;
    const char* name;
    bool store;
  } cases[] = {{0, "resume", false}, {1, "home", false}, {2, "restart", false}, {3, "sound", false},
               {4, "more games", true},  {4, "round to resume", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string script = landed;
    for (int i = 0; i < c.downs; ++i) script += keys(110 + 4 * i, "down");
    script += keys(140, "enter");
    GameRun run;
    if (c.store) run.options.moreGamesUrl = "https://store.invalid/runwaydock";
    float scale = -1.f;
    bool muted = false, storeFocused = false, storeShown = true;
    run.afterFrame = [&](std::int64_t f, Engine& e) {
      if (f == 139) {
        auto* w = componentOn<rwd::ScreenWidget>(e, "mgames");
        storeShown = objectNamed(e, "mgames")->activeInHierarchy();
        storeFocused = w && w->tint.b < 0.1f;  // the focus colour (the others are dimmed grey)
      }
      if (f != 150) return;
      scale = e.clock->timeScale();
      muted = mute::mute1;
    };
    ASSERT_EQ(run.run("LEVEL1", 152, script), 0);
    EXPECT_EQ(storeShown, c.store);
    if (c.downs == 0 || (c.downs == 4 && !c.store)) {
      EXPECT_EQ(scale, 1.f);
      EXPECT_EQ(run.state["JControlledCar.gamepause"], false);
    } else if (c.downs == 2) {
      EXPECT_EQ(run.state["waypoints.islanded"], false) << "restarted: the landing again";
    } else if (c.downs == 1) {
      EXPECT_TRUE(run.requested("Menu"));
    } else if (c.downs == 3) {
      EXPECT_TRUE(muted);
      EXPECT_EQ(scale, 0.f) << "still paused";
    } else {
      EXPECT_EQ(scale, 0.f) << "still paused";
      EXPECT_FALSE(run.requested("Menu"));
      EXPECT_TRUE(storeFocused) << "the focus did not reach more games";
    }
  }
}

}  // namespace
