#include <gtest/gtest.h>

#include "OverlayHarness.h"
#include "level/LevelClasses.h"
#include "platform/audio/Audio.h"
#include "platform/overlay/Fonts.h"
#include "platform/overlay/Gui.h"
#include "platform/overlay/Overlay.h"
#include "platform/overlay/TextTextures.h"
#include "platform/store/KeyValueStore.h"
#include "support/LogCapture.h"

using namespace game;

using namespace rwd;

namespace {

TEST(Fonts, FallsBackToASystemFaceAndMapsTheGameFont) {
  Fonts fonts("/no/such/font.ttf");
  if (!fonts.available()) GTEST_SKIP() << "no system font installed";
  EXPECT_NE(fonts.defaultFile().find("DejaVu"), std::string::npos);
  EXPECT_NE(fonts.fileFor("ALLSTAR4_2").find("Bold"), std::string::npos);
  EXPECT_EQ(fonts.fileFor("SomeOtherFont"), fonts.defaultFile());

  ImageData img;
  EXPECT_FALSE(fonts.render("", 20, "", img));
  ASSERT_TRUE(fonts.render("", 20, "Score", img));
  EXPECT_GT(img.width, 20);
  EXPECT_GT(img.height, 10);
  EXPECT_EQ(img.rgba.size(), static_cast<std::size_t>(img.width * img.height * 4));
  ImageData twoLines;
  ASSERT_TRUE(fonts.render("", 20, "Score\nScore", twoLines));
  EXPECT_GT(twoLines.height, img.height * 3 / 2);
}

// A file that is there but is no font falls back like a missing one, with one warning, rather
// than leaving every text invisible.
TEST(Fonts, AFileThatIsNoFontFallsBackToASystemFaceWithOneWarning) {
  const std::string notAFont = std::string(RWD_TEST_DIR) + "/TextTest.cpp";
  LogCapture log;
  Fonts fonts(notAFont);
  if (!fonts.available()) GTEST_SKIP() << "no system font installed";
  EXPECT_NE(fonts.defaultFile().find("DejaVu"), std::string::npos);
  ImageData img;
  EXPECT_TRUE(fonts.render("", 20, "Score", img));
  EXPECT_EQ(log.count(notAFont + " is not a font"), 1);
  EXPECT_EQ(log.lines.size(), 1u);
}

TEST(Gui, LabelDrawsItsTextInTheStyleColourInsideTheMargin) {
  Fonts fonts;
  if (!fonts.available()) GTEST_SKIP() << "no system font installed";
  KeepingTextures textures;
  TextTextures texts(textures, fonts);
  Input input;
  Screen screen;
  OverlayDrawList list;
  Gui gui(input, screen, list, &texts);

  GuiStyle style;
  style.fontSize = 1280 / 35;
  style.textColor = {0, 0, 0, 1};
  style.margin = {10, 0, 20, 0};
  style.alignment = TextAlign::UpperLeft;
  for (int frame = 0; frame < 3; ++frame) {
    list.clear();
    gui.beginPass();
    gui.label({684, 360, 200, 100}, "1700", style);
    gui.endPass();
    texts.endFrame();
  }
  EXPECT_EQ(texts.renders(), 1u);  // rendered once, then taken from the cache
  ASSERT_EQ(list.quads.size(), 1u);
  const OverlayQuad& q = list.quads[0];
  EXPECT_EQ(q.tint, glm::vec4(0, 0, 0, 1));
  ASSERT_TRUE(textures.has(q.texture));
  const glm::ivec2 size = textures.size(q.texture);
  EXPECT_EQ(q.rect, glm::vec4(694, 720 - 380 - size.y, size.x, size.y));

  // Unused for a whole frame, the text goes and its texture name serves the next one.
  gui.beginPass();
  gui.endPass();
  texts.endFrame();
  EXPECT_EQ(texts.size(), 0u);
  list.clear();
  gui.beginPass();
  gui.label({0, 0, 100, 100}, "500", style);
  gui.endPass();
  ASSERT_EQ(list.quads.size(), 1u);
  EXPECT_EQ(list.quads[0].texture, q.texture);
}

TEST(Overlay, ScreenTextsAreDrawnAboveWidgetsOfTheirLayer) {
  Fonts fonts;
  if (!fonts.available()) GTEST_SKIP() << "no system font installed";
  OverlayHarness h;
  std::string err;
  ASSERT_TRUE(h.load("Widgets", err)) << err;
  KeepingTextures textures;
  TextTextures texts(textures, fonts);
  Overlay overlay(h.screen, &texts);
  OverlayDrawList list;
  overlay.collect(*h.scenes, list);
  ASSERT_EQ(list.quads.size(), 5u);
  EXPECT_EQ(list.quads[3].texture, "top");
  const OverlayQuad& caption = list.quads[4];
  EXPECT_EQ(caption.tint, glm::vec4(1, 0, 0, 1));
  EXPECT_NEAR(caption.rect.x + caption.rect.z / 2.f, 650.f, 0.51f);
  EXPECT_NEAR(caption.rect.y + caption.rect.w / 2.f, 643.f, 0.51f);

  // Without a text renderer (headless) the texts are left out.
  Overlay bare(h.screen);
  list.clear();
  bare.collect(*h.scenes, list);
  EXPECT_EQ(list.quads.size(), 4u);
}

}  // namespace

TEST(GroundDynamics, DrawsItsViewNumberOnlyWithItsCameraButton) {
  Fonts fonts;
  if (!fonts.available()) GTEST_SKIP() << "no system font installed";
  const auto audio = createAudio(false, RWD_DEFAULT_ASSETS);  // silent; the ground dynamics loads its sounds
  OverlayHarness h;
  h.engine.audio = audio.get();
  const auto store = createMemoryStore();  // the ground dynamics reads the steering feel
  h.engine.store = store.get();
  registerLevelClasses(h.registry);
  KeepingTextures textures;
  TextTextures texts(textures, fonts);
  OverlayDrawList list;
  Gui gui(h.input, h.screen, list, &texts);
  h.engine.gui = &gui;
  std::string err;
  ASSERT_TRUE(h.load("GroundLabel", err)) << err;
  h.scenes->runStarts();
  gui.beginPass();
  h.scenes->runGui();
  gui.endPass();
  // The button with its image and its label; the one without an image draws nothing at all.
  ASSERT_EQ(list.quads.size(), 2u);
  EXPECT_EQ(list.quads[0].texture, "camera");
  EXPECT_NE(list.quads[1].texture, "camera");
}
