// Quality levels: the command line and the stored setting, the automatic choice, and the
// picture each level draws offscreen.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>

#include "app/Options.h"
#include "app/QualityChoice.h"
#include "platform/render/AutoQuality.h"
#include "platform/render/Renderer.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/Settings.h"
#include "support/GameRun.h"

using namespace rwd;

namespace {

// Records what the choice hands the renderer.
class QualityProbe : public Renderer {
 public:
  void render(SceneManager&, const OverlayDrawList&) override {}
  void present() override {}
  bool screenshot(const std::string&) override { return false; }
  Textures& textures() override { std::abort(); }
  void drawableSize(int&, int&) override {}
  void setFrameSize(int, int) override {}
  glm::vec2 frameFromWindow(glm::vec2 p, glm::vec2) override { return p; }
  RenderStats stats() const override { return {}; }
  void setQuality(const Quality& q) override {
    last = q;
    ++calls;
  }
  Quality last;
  int calls = 0;
};

}  // namespace

TEST(QualityOptions, CommandLine) {
  struct Case {
    std::vector<std::string> args;
    const char* error;  // nullptr: accepted
  };
  const Case cases[] = {
      {{"--quality", "low"}, nullptr},
      {{"--quality", "auto"}, nullptr},
      {{"--quality", "High"}, "--quality expects low, medium, high or auto"},
      {{"--quality", "ultra"}, "--quality expects"},
      {{"--quality"}, "--quality needs a value"},
      {{"--fps", "30"}, nullptr},
      {{"--fps", "0"}, "--fps expects a whole number"},
      {{"--fps", "1001"}, "--fps expects"},
      {{"--frame-times", "0.125"}, nullptr},
      {{"--frame-times", "0.125,0,0.5"}, nullptr},
      {{"--frame-times", "0.1,"}, "--frame-times expects seconds"},
      {{"--frame-times", "-0.1"}, "--frame-times expects seconds"},
      {{"--frame-times", "nan"}, "--frame-times expects seconds"},
      {{"--frame-times", "0.1x"}, "--frame-times expects seconds"},
  };
  for (const Case& c : cases) {
    Options o;
    std::string err;
    EXPECT_EQ(o.parse(c.args, err), c.error == nullptr) << c.args[0] << " " << (c.args.size() > 1 ? c.args[1] : "");
    if (c.error) {
      EXPECT_NE(err.find(c.error), std::string::npos) << err;
    }
  }
  Options o;
  std::string err;
  ASSERT_TRUE(o.parse({"--quality", "medium", "--fps", "24", "--frame-times", "0.125,0.25"}, err));
  EXPECT_EQ(o.quality, "medium");
  EXPECT_EQ(o.fps, 24);
  EXPECT_EQ(o.frameTimes, (std::vector<float>{0.125f, 0.25f}));
}

// The command line wins over the store; a missing, "auto" or unknown stored value starts at High.
TEST(QualityChoiceTest, CommandLineThenStoredSettingThenHigh) {
  struct Case {
    const char* given;
    const char* stored;  // nullptr: no key
    QualityLevel expected;
  };
  const Case cases[] = {
      {"", nullptr, QualityLevel::High},   {"", "low", QualityLevel::Low},      {"", "medium", QualityLevel::Medium},
      {"", "auto", QualityLevel::High},    {"", "sparkly", QualityLevel::High}, {"high", "low", QualityLevel::High},
      {"low", nullptr, QualityLevel::Low}, {"auto", "low", QualityLevel::High},
  };
  for (const Case& c : cases) {
    auto store = createMemoryStore();
    if (c.stored) store->setString(settings::kQuality, c.stored);
    QualityChoice choice(c.given, false, RenderOptions::kMsaaAuto);
    EXPECT_EQ(choice.initial(*store), c.expected) << c.given << "/" << (c.stored ? c.stored : "-");
  }
}

// The stored setting is read again at each level start, as a settings screen changes it.
TEST(QualityChoiceTest, LevelStartReadsTheStoreAgainAndMsaaOverrides) {
  auto store = createMemoryStore();
  store->setString(settings::kQuality, "high");
  QualityChoice choice("", true, 2);
  QualityProbe r;
  choice.sceneStarted(*store, r, true);
  EXPECT_EQ(r.last.shadowMapSize, Quality::of(QualityLevel::High).shadowMapSize);
  EXPECT_EQ(r.last.msaaSamples, 2);  // --msaa 2 over High's automatic samples
  store->setString(settings::kQuality, "low");
  choice.sceneStarted(*store, r, true);
  EXPECT_EQ(choice.level(), QualityLevel::Low);
  EXPECT_EQ(r.last.shadowMapSize, 0);
  EXPECT_EQ(r.last.msaaSamples, 2);
  EXPECT_LT(r.last.renderScale, 1.f);
}

// Auto on a slow level: steps down while the first second is slow, then stores what it chose;
// the next level start takes the stored level without measuring.
TEST(QualityChoiceTest, AutoStepsDownOnSlowFramesAndStoresTheChoice) {
  auto store = createMemoryStore();
  QualityChoice choice("", true, RenderOptions::kMsaaAuto);
  QualityProbe r;
  choice.sceneStarted(*store, r, false);  // a menu: High, nothing measured
  for (int i = 0; i < 200; ++i) choice.frame(0.1, *store, r);
  EXPECT_FALSE(store->hasKey(settings::kQuality));
  choice.sceneStarted(*store, r, true);
  // 50 ms frames at High and Medium, 20 ms at Low: settles on Low.
  for (int i = 0; i < 200 && !store->hasKey(settings::kQuality); ++i)
    choice.frame(choice.level() == QualityLevel::Low ? 0.02 : 0.05, *store, r);
  EXPECT_EQ(store->getString(settings::kQuality), "low");
  EXPECT_EQ(r.last.shadowMapSize, 0);
  // A run without measuring (offscreen without --quality auto) never stores.
  auto other = createMemoryStore();
  QualityChoice quiet("", false, RenderOptions::kMsaaAuto);
  quiet.sceneStarted(*other, r, true);
  for (int i = 0; i < 200; ++i) quiet.frame(0.2, *other, r);
  EXPECT_FALSE(other->hasKey(settings::kQuality));
  EXPECT_EQ(quiet.level(), QualityLevel::High);
}

TEST(AutoQualityTest, MeasuresTheMedianAfterTheWarmFrames) {
  struct Case {
    const char* what;
    double warm;  // each of the first kWarmFrames frames
    double frame;
    double hitchEvery;  // every 5th frame takes this long instead (0: none)
    QualityLevel expected;
  };
  const Case cases[] = {
      {"fast enough", 0.0, 0.030, 0.0, QualityLevel::High},
      {"slow loading frames do not count", 2.0, 0.016, 0.0, QualityLevel::High},
      {"a few hitches do not count", 0.0, 0.020, 0.5, QualityLevel::High},
      {"slow at every level", 0.0, 0.050, 0.0, QualityLevel::Low},
  };
  for (const Case& c : cases) {
    AutoQuality a;
    int n = 0;
    for (int i = 0; i < AutoQuality::kWarmFrames; ++i) a.frame(c.warm);
    for (; n < 1000 && !a.done(); ++n) a.frame(c.hitchEvery > 0 && n % 5 == 0 ? c.hitchEvery : c.frame);
    EXPECT_TRUE(a.done()) << c.what;
    EXPECT_EQ(a.level(), c.expected) << c.what;
  }
  // Once done it stays, however slow later frames are.
  AutoQuality a;
  while (!a.done()) a.frame(0.01);
  for (int i = 0; i < 500; ++i) EXPECT_FALSE(a.frame(1.0));
  EXPECT_EQ(a.level(), QualityLevel::High);
}

// Every level draws LEVEL1 offscreen without GL errors, and the picture is a picture; low draws
// no shadow map, high the sun's shadows as before. One case a level, so they run side by side.
class QualityPictures : public ::testing::TestWithParam<const char*> {};

TEST_P(QualityPictures, Level1DrawsOffscreen) {
  const std::string level = GetParam();
  GameRun run;
  run.options.mode = RunMode::Offscreen;
  run.options.width = 256;
  run.options.height = 144;
  run.options.quality = level;
  run.options.screenshot = run.dataDir + "-shot.png";
  RenderStats stats;
  run.afterFrame = [&](std::int64_t, Engine&) { stats = lastPresentedStats(); };
  ASSERT_EQ(run.run("LEVEL1", 12), 0);
  EXPECT_EQ(stats.glErrors, 0);
  EXPECT_GT(stats.triangles, 0);
  EXPECT_GT(stats.overlayQuads, 0);
  if (level == "low") {
    EXPECT_EQ(stats.shadowCasters, 0);
  } else {
    EXPECT_GT(stats.shadowCasters, 0);
  }
  SDL_Surface* s = IMG_Load(run.options.screenshot.c_str());
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->w, 256);  // the frame's full size, whatever the scene's scale
  EXPECT_EQ(s->h, 144);
  // Sky, ground and aircraft: many distinct colours, not one flat fill.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  std::set<std::uint32_t> colours;
  for (int y = 0; y < rgba->h; y += 4)
    for (int x = 0; x < rgba->w; x += 4)
      colours.insert(
          *reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4));
  EXPECT_GT(colours.size(), 50u);
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(s);
  std::error_code ec;
  std::filesystem::remove(run.options.screenshot, ec);
}

INSTANTIATE_TEST_SUITE_P(Levels, QualityPictures, ::testing::Values("low", "medium", "high"),
                         [](const auto& p) { return std::string(p.param); });
