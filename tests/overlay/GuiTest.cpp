#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/overlay/Gui.h"
#include "platform/overlay/OverlayDrawList.h"

using namespace rwd;

namespace {

// A GUI pass over a 1280 x 720 screen; the pointer is driven in GUI coordinates.
struct GuiRig {
  Input input;
  Screen screen;
  OverlayDrawList list;
  Gui gui{input, screen, list};
  const glm::vec4 rect{100, 100, 200, 100};  // GUI rows 100..200 = screen rows 520..620

  glm::vec2 screenPoint(glm::vec2 guiPoint) const { return gui.guiToScreen(guiPoint); }
  void press(glm::vec2 at) { input.pressFinger(0, screenPoint(at)); }
  void moveTo(glm::vec2 at) { input.moveFinger(0, screenPoint(at)); }
  void release() { input.releaseFinger(0); }
  // One frame: input, then the pass with one button; returns what the button reported.
  bool frame(bool repeat = false) {
    input.beginFrame(1.f / 60.f);
    list.clear();
    gui.beginPass();
    const bool r = repeat ? gui.repeatButton(rect, "btn") : gui.button(rect, "btn");
    gui.endPass();
    return r;
  }
};

TEST(Gui, GuiRectanglesCoverTheirRowsFromTheTop) {
  GuiRig g;
  EXPECT_EQ(g.gui.guiRectToScreen({10, 20, 100, 50}), glm::vec4(10, 650, 100, 50));
  EXPECT_EQ(g.gui.screenToGui({10, 700}), glm::vec2(10, 20));
  EXPECT_TRUE(Gui::contains(g.rect, {100, 100}));
  EXPECT_FALSE(Gui::contains(g.rect, {300, 150}));
  EXPECT_FALSE(Gui::contains(g.rect, {150, 200}));
}

TEST(Gui, ButtonReportsOnceWhenAPressThatBeganOnItIsReleasedOnIt) {
  GuiRig g;
  g.press({150, 150});
  EXPECT_FALSE(g.frame());  // down
  g.moveTo({160, 160});
  EXPECT_FALSE(g.frame());  // held
  g.release();
  EXPECT_TRUE(g.frame());   // released on it
  EXPECT_FALSE(g.frame());  // and only in that pass
  ASSERT_EQ(g.list.quads.size(), 1u);
  EXPECT_EQ(g.list.quads[0].texture, "btn");
  EXPECT_EQ(g.list.quads[0].rect, glm::vec4(100, 520, 200, 100));
}

TEST(Gui, ButtonIgnoresPressesThatBeganOrEndedElsewhere) {
  struct Case {
    const char* what;
    glm::vec2 down, up;
  };
  const Case cases[] = {
      {"began elsewhere, released on it", {50, 50}, {150, 150}},
      {"began on it, released elsewhere", {150, 150}, {400, 400}},
      {"began on the right edge", {300, 150}, {150, 150}},
  };
  for (const auto& c : cases) {
    GuiRig g;
    g.press(c.down);
    bool any = g.frame();
    g.moveTo(c.up);
    any |= g.frame();
    g.release();
    any |= g.frame();
    EXPECT_FALSE(any) << c.what;
  }
}

TEST(Gui, AnyFingerClicksAndRepeatsWhileAnotherRestsElsewhere) {
  for (const bool repeat : {false, true}) {
    SCOPED_TRACE(repeat);
    GuiRig g;
    // Finger 1 rests outside the button (a pedal) and is the primary pointer throughout.
    g.input.pressFinger(1, g.screenPoint({600, 600}));
    g.frame(repeat);
    g.input.pressFinger(2, g.screenPoint({150, 150}));
    const bool down = g.frame(repeat);
    const bool held = g.frame(repeat);
    g.input.releaseFinger(2);
    const bool up = g.frame(repeat);
    EXPECT_EQ(down, repeat);
    EXPECT_EQ(held, repeat);
    EXPECT_EQ(up, !repeat);
  }
}

TEST(Gui, APressThatBeganBeforeTheButtonWasDrawnIsNoClick) {
  for (const bool repeat : {false, true}) {
    SCOPED_TRACE(repeat);
    GuiRig g;
    g.press({150, 150});
    // The frame the press begins draws no button (it appears a frame later, under the finger).
    g.input.beginFrame(1.f / 60.f);
    g.gui.beginPass();
    g.gui.endPass();
    bool any = g.frame(repeat);
    g.release();
    any |= g.frame(repeat);
    EXPECT_FALSE(any);
    // The next press on the shown button works as usual.
    g.press({150, 150});
    bool next = g.frame(repeat);
    g.release();
    next |= g.frame(repeat);
    EXPECT_TRUE(next);
  }
}

TEST(Gui, CanceledPressIsNoClick) {
  GuiRig g;
  g.press({150, 150});
  g.frame();
  g.input.cancelFinger(0);
  EXPECT_FALSE(g.frame());
}

TEST(Gui, RepeatButtonIsTrueInEveryPassWhileHeldOnIt) {
  GuiRig g;
  g.press({150, 150});
  EXPECT_TRUE(g.frame(true));
  EXPECT_TRUE(g.frame(true));
  g.moveTo({400, 400});  // slid off: not held on it
  EXPECT_FALSE(g.frame(true));
  g.moveTo({150, 150});
  EXPECT_TRUE(g.frame(true));
  g.release();
  EXPECT_FALSE(g.frame(true));

  GuiRig other;  // a press that began elsewhere and slides on does not count
  other.press({50, 50});
  EXPECT_FALSE(other.frame(true));
  other.moveTo({150, 150});
  EXPECT_FALSE(other.frame(true));
}

TEST(Gui, RotatedImageLeavesTheNextDrawingUpright) {
  GuiRig g;
  g.input.beginFrame(0.f);
  g.gui.beginPass();
  g.gui.drawRotated({100, 100, 200, 100}, "wheel", 30.f, {200, 150});
  g.gui.drawTexture({500, 10, 20, 40}, "next");
  g.gui.endPass();
  ASSERT_EQ(g.list.quads.size(), 2u);
  const OverlayQuad& wheel = g.list.quads[0];
  EXPECT_FLOAT_EQ(wheel.angleDeg, 30.f);
  EXPECT_NEAR(wheel.pivot.x, 200.f, 1e-3f);
  EXPECT_NEAR(wheel.pivot.y, 570.f, 1e-3f);
  EXPECT_NEAR(wheel.rect.x, 100.f, 1e-3f);
  EXPECT_NEAR(wheel.rect.y, 520.f, 1e-3f);
  const OverlayQuad& next = g.list.quads[1];
  EXPECT_EQ(next.angleDeg, 0.f);
  EXPECT_EQ(next.rect, glm::vec4(500, 670, 20, 40));
}

TEST(Gui, TurnAboutAnotherPivotMovesTheImageAndItsButton) {
  GuiRig g;
  g.input.beginFrame(0.f);
  g.gui.beginPass();
  const glm::mat3 kept = g.gui.matrix();
  // A quarter turn clockwise about (0, 0) takes the centre (200, 150) to (-150, 200).
  g.gui.rotateAroundPivot(90.f, {0, 0});
  g.gui.drawTexture(g.rect, "turned");
  g.gui.setMatrix(kept);
  g.gui.endPass();
  ASSERT_EQ(g.list.quads.size(), 1u);
  const OverlayQuad& q = g.list.quads[0];
  EXPECT_NEAR(q.angleDeg, 90.f, 1e-3f);
  EXPECT_NEAR(q.pivot.x, -150.f, 1e-3f);
  EXPECT_NEAR(q.pivot.y, 720.f - 200.f, 1e-3f);
  EXPECT_NEAR(q.rect.x, -250.f, 1e-3f);

  // Buttons under a turn take the pointer back through it.
  g.press({-150, 200});
  g.input.beginFrame(0.f);
  g.gui.beginPass();
  g.gui.rotateAroundPivot(90.f, {0, 0});
  EXPECT_TRUE(g.gui.repeatButton(g.rect, "turned"));
  g.gui.endPass();
}

TEST(Gui, NothingIsDrawnOrClickedOutsideAPass) {
  GuiRig g;
  g.press({150, 150});
  g.frame();
  g.release();
  g.input.beginFrame(0.f);
  g.list.clear();
  EXPECT_FALSE(g.gui.button(g.rect, "btn"));
  g.gui.label(g.rect, "text");
  EXPECT_TRUE(g.list.quads.empty());
}

}  // namespace
