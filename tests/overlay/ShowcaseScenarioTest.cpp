#include <gtest/gtest.h>

#include "platform/overlay/ScreenWidget.h"
#include "platform/overlay/WidgetShowcase.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneManager.h"
#include "support/GameRun.h"

using namespace rwd;

// The whole frame loop over the showcase scene: widgets are hit by the pointer, GUI buttons
// answer presses and tweens run with game time.
TEST(ShowcaseScenario, WidgetsGuiButtonsAndTweensWorkInTheFrameLoop) {
  GameRun run;
  int clicks = -1, hits = -1;
  float wheel = 0.f, homeY = 0.f;
  run.afterFrame = [&](std::int64_t, Engine& e) {
    SceneObject* o = e.scenes->find("showcase");
    if (!o) return;
    auto* s = o->getComponent<WidgetShowcase>();
    clicks = s->clicks;
    hits = s->widgetHits;
    wheel = s->wheelAngle;
    homeY = e.scenes->find("homebtn")->getComponent<ScreenWidget>()->anchor.y;
  };
  // Camera button (GUI rect 14, 14, 128, 72) clicked; a press that began elsewhere and slid
  // onto it; the pause widget pressed; the first orbit button (256, 25, 64, 64) held 60 frames.
  const std::string script =
      "10 down 78 670\n12 up\n"
      "20 down 600 300\n21 move 78 670\n22 up\n"
      "30 press pausebtn\n31 up\n"
      "40 down 288 663\n100 up\n";
  ASSERT_EQ(run.run("WidgetShowcase", 120, script), 0);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(hits, 1);
  EXPECT_EQ(wheel, 60.f);
  EXPECT_EQ(homeY, 0.12f);
}
