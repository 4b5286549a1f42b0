#include <gtest/gtest.h>

#include <string>

#include "platform/overlay/ScreenText.h"
#include "platform/overlay/ScreenWidget.h"
#include "platform/scene/Engine.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/Settings.h"
#include "screens/menu/settingtoggle.h"
#include "support/GameRun.h"
#include "support/SceneLookup.h"

using namespace game;

using namespace rwd;

namespace {

std::string rowText(Engine& e, const std::string& row) { return componentOn<ScreenText>(e, row)->text; }

}  // namespace

// Presses and keys change the settings in the store at once; a second start of the game on the
// same data folder reads them back and shows them, and the untouched row keeps its default.
TEST(SettingsRows, PressesAndKeysPersistAcrossARestart) {
  GameRun run;
  // Ghost off by a press; steering two presses (normal -> quick -> gentle); the keyboard's
  // highlight goes down three rows to quality and Enter steps it to low, then left back and
  // right on again: low.
  const std::string script =
      "20 press ghostrow\n21 up\n"
      "25 press steeringrow\n26 up\n28 press steeringrow\n29 up\n"
      "30 keydown down\n31 keyup down\n32 keydown down\n33 keyup down\n34 keydown s\n35 keyup s\n"
      "36 keydown enter\n37 keyup enter\n38 keydown left\n39 keyup left\n40 keydown right\n41 keyup right\n";
  std::string quality, ghostText;
  ASSERT_EQ(run.run("settingsnew", 45, script), 0);
  run.afterFrame = [&](std::int64_t f, Engine& e) {
    if (f != 1) return;
    quality = e.store->getString(settings::kQuality);
    ghostText = rowText(e, "ghostrow");
    EXPECT_EQ(e.store->getInt(settings::kGhost), 0);
    EXPECT_EQ(e.store->getInt(settings::kSteering), 0);
    EXPECT_FALSE(e.store->hasKey(settings::kGuidance));
    EXPECT_EQ(rowText(e, "guidancerow"), "GUIDANCE   ON");
    EXPECT_EQ(rowText(e, "steeringrow"), "STEERING   GENTLE");
    EXPECT_EQ(rowText(e, "qualityrow"), "QUALITY   LOW");
  };
  run.options.inputScript.clear();
  ASSERT_EQ(run.run("settingsnew", 2), 0);
  EXPECT_EQ(quality, "low");
  EXPECT_EQ(ghostText, "GHOST   OFF");
}

// The highlight wraps round both ways and is drawn on one row only.
// The keyboard's focus goes round the screen top to bottom: home, sound, then the rows; Up from
// the first row is the sound button, and Up from home wraps round to the last row.
TEST(SettingsRows, TheHighlightWrapsRound) {
  GameRun run;
  glm::vec4 sound{0.f}, ghostAt12{0.f}, quality{0.f}, ghostAt22{0.f};
  run.afterFrame = [&](std::int64_t f, Engine& e) {
    if (f == 12) {
      sound = componentOn<ScreenWidget>(e, "mute")->tint;
      ghostAt12 = componentOn<ScreenWidget>(e, "ghostrow")->tint;
    }
    if (f == 22) {
      quality = componentOn<ScreenWidget>(e, "qualityrow")->tint;
      ghostAt22 = componentOn<ScreenWidget>(e, "ghostrow")->tint;
    }
  };
  ASSERT_EQ(run.run("settingsnew", 24, "10 keydown up\n11 keyup up\n14 keydown up\n15 keyup up\n18 keydown up\n19 keyup up\n"), 0);
  EXPECT_NE(glm::vec3(sound), glm::vec3(1.f));
  EXPECT_EQ(glm::vec3(ghostAt12), glm::vec3(1.f));
  EXPECT_NE(glm::vec3(quality), glm::vec3(1.f));
  // The highlight changes the colour, not the opacity the rows fade in with.
  EXPECT_EQ(quality.a, ghostAt22.a);
}

// The rows fade in with the screen's background, the highlighted one too: not opaque over a
// background still coming in.
TEST(SettingsRows, FadeInWithTheBackground) {
  GameRun run;
  float rowAt20 = -1.f, backgroundAt20 = -1.f, rowAt60 = -1.f;
  run.afterFrame = [&](std::int64_t f, Engine& e) {
    if (f == 20) {
      rowAt20 = componentOn<ScreenWidget>(e, "ghostrow")->tint.a;
      backgroundAt20 = componentOn<ScreenWidget>(e, "BG")->tint.a;
    }
    if (f == 60) rowAt60 = componentOn<ScreenWidget>(e, "ghostrow")->tint.a;
  };
  ASSERT_EQ(run.run("settingsnew", 62), 0);
  EXPECT_LT(rowAt20, 1.f);
  EXPECT_NEAR(rowAt20, backgroundAt20, 0.01f);
  EXPECT_EQ(rowAt60, 1.f);
}

// A press on a row's "<" steps back, anywhere else on the row steps on.
TEST(SettingsRows, TheLeftArrowStepsBack) {
  for (const bool left : {true, false}) {
    SCOPED_TRACE(left);
    GameRun run;
    int before = -1, after = -1;
    run.afterFrame = [&](std::int64_t f, Engine& e) {
      auto* w = componentOn<ScreenWidget>(e, "steeringrow");
      const glm::vec4 r = w->screenRect();
      const glm::vec2 at{r.x + r.z * (left ? 0.05f : 0.9f), r.y + r.w * 0.5f};
      if (f == 69) before = settings::readInt(*e.store, settings::kSteering, settings::kSteeringDefault, 0, 2);
      if (f == 70) e.input->pressFinger(0, at);
      if (f == 71) e.input->releaseFinger(0);
      if (f == 73) after = settings::readInt(*e.store, settings::kSteering, settings::kSteeringDefault, 0, 2);
    };
    ASSERT_EQ(run.run("settingsnew", 74), 0);
    EXPECT_EQ(before, 1);  // NORMAL, the default
    EXPECT_EQ(after, left ? 0 : 2);
  }
}
