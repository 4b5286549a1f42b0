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
TEST(SettingsRows, TheHighlightWrapsRound) {
  GameRun run;
  glm::vec4 quality{0.f}, ghost{0.f};
  run.afterFrame = [&](std::int64_t f, Engine& e) {
    if (f != 12) return;
    quality = componentOn<ScreenWidget>(e, "qualityrow")->tint;
    ghost = componentOn<ScreenWidget>(e, "ghostrow")->tint;
  };
  ASSERT_EQ(run.run("settingsnew", 14, "10 keydown up\n11 keyup up\n"), 0);
  EXPECT_NE(quality, glm::vec4(1.f));
  EXPECT_EQ(ghost, glm::vec4(1.f));
}

// What a row reads from the store: stored values out of range, unknown or of the other type
// read as the default, and stepping wraps both ways from whatever was read.
TEST(SettingsRows, StoredValuesReadAndStepSafely) {
  struct Case {
    const char* key;
    const char* storedText;  // stored as a string when set
    int storedInt;           // else as an integer (unless -99: nothing stored)
    int step;
    int expectRead, expectAfterStep;
  } cases[] = {
      {settings::kSteering, nullptr, -99, 1, 1, 2},  {settings::kSteering, nullptr, 7, 1, 1, 2},
      {settings::kSteering, nullptr, 0, -1, 0, 2},   {settings::kGhost, nullptr, 1, 1, 1, 0},
      {settings::kGuidance, nullptr, -99, -1, 1, 0}, {settings::kQuality, nullptr, -99, 1, 0, 1},
      {settings::kQuality, "ultra", 0, -1, 0, 3},    {settings::kQuality, "high", 0, 1, 3, 0},
      {settings::kQuality, nullptr, 2, 1, 0, 1},     {settings::kSteering, "2", 0, 1, 1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + (c.storedText ? c.storedText : std::to_string(c.storedInt)));
    auto store = createMemoryStore();
    if (c.storedText)
      store->setString(c.key, c.storedText);
    else if (c.storedInt != -99)
      store->setInt(c.key, c.storedInt);
    const settingtoggle::Row* row = settingtoggle::rowFor(c.key);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(settingtoggle::currentIndex(*row, *store), c.expectRead);
    EXPECT_EQ(settingtoggle::stepAndStore(*row, *store, c.step), c.expectAfterStep);
    EXPECT_EQ(settingtoggle::currentIndex(*row, *store), c.expectAfterStep);
  }
  EXPECT_EQ(settingtoggle::rowFor("LevelsUnlocked"), nullptr);
}
