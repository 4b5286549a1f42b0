// The loading screen on every phone and tablet shape: its text on the screen, the spinner's base
// under the spinner (not clear of it above), at the positions of 16:9 where those work.
#include <gtest/gtest.h>

#include <glm/vec4.hpp>

#include "foundation/Loading.h"
#include "platform/overlay/ScreenText.h"
#include "platform/overlay/ScreenWidget.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "support/GameRun.h"
#include "support/SceneLookup.h"

using namespace game;

TEST(LoadingLayout, TheTextIsOnTheScreenAndTheBaseUnderTheSpinnerOnEveryShape) {
  struct Shape {
    int w, h;
  } shapes[] = {{1280, 720}, {2400, 1080}, {3200, 1440}, {2160, 1080}, {2048, 1536}, {1024, 768}};
  for (const Shape& s : shapes) {
    SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
    GameRun run;
    run.options.width = s.w;
    run.options.height = s.h;
    glm::vec2 text{-1.f};
    glm::vec4 base{0.f}, spinner{0.f};
    run.afterFrame = [&](std::int64_t f, rwd::Engine& e) {
      if (f != 2) return;
      text = componentOn<rwd::ScreenText>(e, "loadText")->screenPoint(s.w, s.h);
      base = componentOn<rwd::ScreenWidget>(e, "wheelbase")->screenRect();
      const glm::vec4 gui = componentOn<Loading>(e, "Loader")->wheelPosition;  // origin top-left
      spinner = {gui.x, static_cast<float>(s.h) - gui.y - gui.w, gui.z, gui.w};
    };
    ASSERT_EQ(run.run("Loading", 3), 0);
    EXPECT_GT(text.y, 0.f);
    EXPECT_LT(text.y, s.h * 0.95f) << "the text's line is off the top";
    // Within a pixel: the sizes are whole-pixel divisions of the width.
    EXPECT_GE(base.x, spinner.x - 1.f);
    EXPECT_GE(base.y, spinner.y - 1.f);
    EXPECT_LE(base.x + base.z, spinner.x + spinner.z + 1.f);
    EXPECT_LE(base.y + base.w, spinner.y + spinner.w + 1.f) << "the base stands out above the spinner";
  }
}
