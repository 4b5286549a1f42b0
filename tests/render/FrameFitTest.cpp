#include <gtest/gtest.h>

#include "platform/render/FrameFit.h"

using namespace rwd;

namespace {

TEST(FrameFit, ScalesTheFrameWholeIntoTheWindowWithBarsOnTheSpareSides) {
  struct Case {
    int fw, fh, ow, oh;
    FrameFit want;
  };
  const Case cases[] = {
      {1280, 720, 1280, 720, {0, 0, 1280, 720}},    // the usual case: no scaling at all
      {1280, 720, 900, 700, {0, 97, 900, 506}},     // narrower window: bars top and bottom
      {1280, 720, 2000, 720, {360, 0, 1280, 720}},  // wider window: bars left and right
      {1280, 720, 2560, 1440, {0, 0, 2560, 1440}},  // same shape, twice the size
      {1280, 720, 0, -5, {0, 0, 1, 1}},             // a minimised window has no room
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.fw << "x" << c.fh << " in " << c.ow << "x" << c.oh);
    const FrameFit f = FrameFit::fit(c.fw, c.fh, c.ow, c.oh);
    EXPECT_EQ(f.x, c.want.x);
    EXPECT_EQ(f.y, c.want.y);
    EXPECT_EQ(f.w, c.want.w);
    EXPECT_EQ(f.h, c.want.h);
  }
}

TEST(FrameFit, WindowPointsLandOnTheFramePixelsDrawnUnderThem) {
  const FrameFit f = FrameFit::fit(1280, 720, 900, 700);
  // The window's centre is the frame's centre; its bottom-left pixel row of the picture is
  // the frame's bottom; a point on the top bar lies above the frame.
  const glm::vec2 centre = f.toFrame({0.5f, 0.5f}, {1.f, 1.f});
  EXPECT_NEAR(centre.x, 640.f, 0.01f);
  EXPECT_NEAR(centre.y, 360.f, 1.5f);
  const glm::vec2 bottomLeft = f.toFrame({0.f, 700.f - 97.f}, {900.f, 700.f});
  EXPECT_NEAR(bottomLeft.x, 0.f, 0.01f);
  EXPECT_NEAR(bottomLeft.y, 0.f, 0.01f);
  EXPECT_GT(f.toFrame({0.5f, 0.02f}, {1.f, 1.f}).y, 720.f);
  // Unscaled, a window pixel maps exactly to itself with the origin moved to the bottom.
  const FrameFit same = FrameFit::fit(1280, 720, 1280, 720);
  EXPECT_EQ(same.toFrame({100.f, 20.f}, {1280.f, 720.f}), glm::vec2(100.f, 700.f));
}

}  // namespace
