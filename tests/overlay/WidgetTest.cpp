#include <gtest/gtest.h>

#include "OverlayHarness.h"
#include "platform/overlay/Overlay.h"
#include "platform/overlay/ScreenText.h"
#include "platform/overlay/ScreenWidget.h"
#include "platform/overlay/TextTextures.h"

using namespace rwd;

namespace {

// Leaves the scale at its default, which the tests below count on to add no size: the rectangle is
// then the anchor point shifted by the inset's x and y, with the inset's z and w as its size.
ScreenWidget placed(glm::vec2 anchor, glm::vec4 inset) {
  ScreenWidget w;
  w.anchor = anchor;
  w.inset = inset;
  return w;
}

TEST(ScreenWidget, ScreenRectFollowsAnchorScaleAndInset) {
  ScreenWidget w = placed({0.5f, 0.5f}, {5, 6, 7, 8});
  w.scale = {0.1f, 0.1f};
  const glm::vec4 r = w.screenRect(1280, 720);
  // The scaled part is centred on the anchor and the inset is added on top: x = 640 - 64 + 5 =
  // 581, y = 360 - 36 + 6 = 330, and the size is 135 x 80.
  EXPECT_FLOAT_EQ(r.x, 640.f - 64.f + 5.f);
  EXPECT_FLOAT_EQ(r.y, 360.f - 36.f + 6.f);
  EXPECT_FLOAT_EQ(r.z, 128.f + 7.f);
  EXPECT_FLOAT_EQ(r.w, 72.f + 8.f);

  w.scale = {0.f, 0.f};
  EXPECT_EQ(w.screenRect(1280, 720), glm::vec4(645, 366, 7, 8));
}

// A widget sized for one screen shape kept on another: one that pokes out moves just inside
// (by the margin) across the edges it crossed; one inside, or larger than the screen, stays.
TEST(ScreenWidget, KeepInsideMovesOnlyWhatPokesOut) {
  struct Case {
    glm::vec2 anchor;
    glm::vec4 inset;
    glm::vec4 want;
  } cases[] = {
      {{0.935f, 0.87f}, {0, 0, 150, 150}, {2244, 918, 150, 150}},  // over the top of a wide phone
      {{0.935f, 0.87f}, {0, 0, 80, 80}, {2244, 939.6f, 80, 80}},    // inside: kept
      {{0.99f, 0.5f}, {0, 0, 100, 50}, {2288, 540, 100, 50}},       // over the right edge
      {{-0.01f, -0.01f}, {0, 0, 100, 50}, {12, 12, 100, 50}},        // over the left and bottom
      {{0.f, 0.f}, {0, 0, 3000, 50}, {0, 0, 3000, 50}},              // wider than the screen: kept across
  };
  for (const Case& c : cases) {
    ScreenWidget w = placed(c.anchor, c.inset);
    w.keepInside(2400, 1080, 12.f);
    const glm::vec4 r = w.screenRect(2400, 1080);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(r[i], c.want[i], 0.05f) << c.anchor.x << "," << c.anchor.y << " part " << i;
  }
}

// A 16:9 backdrop keeps its proportions on every screen: cropped evenly top and bottom on a
// wider screen, at the sides on a narrower one, whole on its own shape; without "cover" it is
// stretched as before.
TEST(ScreenWidget, ACoverPictureIsCroppedToFillNotStretched) {
  ScreenWidget w;
  EXPECT_EQ(w.pictureArea(2400, 1080), glm::vec4(0, 0, 1, 1));
  w.cover = 16.f / 9.f;
  struct Case {
    float width, height;
    glm::vec4 area;
  } cases[] = {{1280, 720, {0, 0, 1, 1}}, {2400, 1080, {0, 0.1f, 1, 0.9f}}, {1024, 768, {0.125f, 0, 0.875f, 1}}};
  for (const Case& c : cases) {
    const glm::vec4 a = w.pictureArea(c.width, c.height);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(a[i], c.area[i], 1e-4f) << c.width << "x" << c.height << " part " << i;
  }
}

TEST(ScreenWidget, WholeAndDecimalDivisorsOfTheLayoutNotation) {
  const int W = 1280, H = 1080;
  // W / 4.75 is a floating-point division, but W / 15 divides two ints and drops the fraction
  // before it becomes a float.
  ScreenWidget play = placed({0, 0}, {0, 0, W / 4.75, W / 15});
  const glm::vec4 r = play.screenRect(W, H);
  EXPECT_NEAR(r.z, 269.47f, 0.005f);
  EXPECT_EQ(r.w, 85.f);  // truncated, not 85.33
  EXPECT_EQ(H / -20, -54);
  EXPECT_EQ(-H / 6, -180);
}

struct HitCase {
  const char* what;
  glm::vec2 point;
  bool hit;
};

// The ranges are half-open, 330 <= x < 415 and 340 <= y < 425, so two widgets that share an edge
// never both claim a point on it.
TEST(ScreenWidget, HitTestTakesLeftAndBottomEdgesAndLeavesRightAndTop) {
  // Rectangle (330, 340, 85, 85) on a 1280 x 720 screen.
  const ScreenWidget w = placed({0.25f, 0.5f}, {10, -20, 85, 85});
  const HitCase cases[] = {
      {"left edge", {330.f, 380.f}, true},          {"bottom edge", {370.f, 340.f}, true},
      {"bottom-left corner", {330.f, 340.f}, true}, {"right edge", {415.f, 380.f}, false},
      {"top edge", {370.f, 425.f}, false},          {"just inside right", {414.99f, 380.f}, true},
      {"just inside top", {370.f, 424.99f}, true},  {"just left", {329.99f, 380.f}, false},
      {"just below", {370.f, 339.99f}, false},
  };
  for (const auto& c : cases) EXPECT_EQ(w.hitTest(c.point, 1280, 720), c.hit) << c.what;
}

TEST(ScreenWidget, HiddenWidgetStillHitsButIsNotDrawn) {
  OverlayHarness h;
  std::string err;
  ASSERT_TRUE(h.load("Widgets", err)) << err;
  SceneObject* o = h.scenes->findIncludingHidden("hidden");
  ASSERT_NE(o, nullptr);
  auto* w = o->getComponent<ScreenWidget>();
  ASSERT_NE(w, nullptr);
  EXPECT_FALSE(w->shown());
  // Being hidden affects drawing only; the hit test does not look at shown().
  EXPECT_TRUE(w->hitTest({130.f, 75.f}));  // 0.1 * 1280, 0.1 * 720 plus a little

  Overlay overlay(h.screen);
  OverlayDrawList list;
  overlay.collect(*h.scenes, list);
  for (const auto& q : list.quads) EXPECT_NE(q.texture, "hidden");
}

TEST(Overlay, CollectsShownWidgetsOfBothScenesByLayer) {
  OverlayHarness h;
  std::string err;
  ASSERT_TRUE(h.load("Widgets", err)) << err;
  // A survivor at the layer of "top" comes after it: the running scene goes first.
  SceneObject* keep = h.scenes->active().createObject("keeper");
  auto* kw = keep->addComponent<ScreenWidget>();
  // The same layer as "top", so the layer alone cannot decide between the two and the order of the
  // scenes does.
  kw->layer = 5.f;
  kw->image = "keeper";
  h.scenes->dontDestroyOnLoad(keep);

  Overlay overlay(h.screen);
  OverlayDrawList list;
  overlay.collect(*h.scenes, list);
  std::vector<std::string> order;
  for (const auto& q : list.quads) order.push_back(q.texture);
  EXPECT_EQ(order, (std::vector<std::string>{"bg", "child", "middle", "top", "keeper"}));
  EXPECT_EQ(list.quads[0].tint, glm::vec4(1, 1, 1, 0.5f));
  // "middle": scale (0.1, 0.2) and inset (4, 8, 16, 32) about the anchor (320, 540).
  EXPECT_FLOAT_EQ(list.quads[2].rect.x, 320.f - 64.f + 4.f);
  EXPECT_FLOAT_EQ(list.quads[2].rect.y, 540.f - 72.f + 8.f);
  EXPECT_FLOAT_EQ(list.quads[2].rect.z, 128.f + 16.f);
  EXPECT_FLOAT_EQ(list.quads[2].rect.w, 144.f + 32.f);

  // Hiding a group hides the widgets under it.
  h.scenes->findIncludingHidden("group")->setActive(false);
  list.clear();
  overlay.collect(*h.scenes, list);
  for (const auto& q : list.quads) EXPECT_NE(q.texture, "child");
}

TEST(Overlay, SceneValuesOfTextsAreReadAndCheckedAtLoad) {
  OverlayHarness h;
  std::string err;
  ASSERT_TRUE(h.load("Widgets", err)) << err;
  auto* t = h.scenes->find("caption")->getComponent<ScreenText>();
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->text, "Hello");
  EXPECT_EQ(t->size, 20);
  EXPECT_EQ(t->alignment, TextAlign::MiddleCenter);
  // The offset in the fixture adds (10, -5) to the anchor point (640, 648), which is what remains
  // below once the offset is set to zero.
  EXPECT_EQ(t->screenPoint(1280, 720), glm::vec2(650.f, 643.f));
  // Centred on the point: a 40 x 20 text spans 630..670 and 633..653.
  EXPECT_EQ(t->screenRect(1280, 720, {40.f, 20.f}), glm::vec4(630, 633, 40, 20));
  t->alignment = TextAlign::UpperLeft;
  // With UpperLeft the point is the top-left corner, so the text hangs below it: the bottom edge
  // is 643 - 20 = 623.
  EXPECT_EQ(t->screenRect(1280, 720, {40.f, 20.f}), glm::vec4(650, 623, 40, 20));
  t->setOffset({0.f, 0.f});
  EXPECT_EQ(t->screenPoint(1280, 720), glm::vec2(640.f, 648.f));

  // An alignment that cannot be read fails the whole load, and the message must name the field so
  // that the scene file can be corrected.
  EXPECT_FALSE(h.load("BadAlign", err));
  EXPECT_NE(err.find("alignment"), std::string::npos) << err;
}

}  // namespace
