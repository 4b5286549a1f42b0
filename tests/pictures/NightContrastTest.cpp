// The aircraft must read against the ground at night as well as half as by day: the contrast
// of the aircraft's pixels against what the same frame shows behind them without it (the
// aircraft's looks switched off for the last frame), from the play camera just after the skip.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "platform/render/MeshRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "support/GameRun.h"
#include "support/SceneLookup.h"

namespace fs = std::filesystem;

namespace {

constexpr std::int64_t kFrames = 90;
constexpr std::int64_t kFramesShot = kFrames - 1;

struct Picture {
  int w = 0, h = 0;
  std::vector<float> luma;
};

Picture read(const std::string& png) {
  Picture p;
  SDL_Surface* loaded = IMG_Load(png.c_str());
  if (!loaded) return p;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  p.w = s->w;
  p.h = s->h;
  for (int y = 0; y < s->h; ++y) {
    const auto* row = static_cast<const std::uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch;
    for (int x = 0; x < s->w; ++x) p.luma.push_back(0.2126f * row[x * 4] + 0.7152f * row[x * 4 + 1] + 0.0722f * row[x * 4 + 2]);
  }
  SDL_FreeSurface(s);
  return p;
}

// Mean luminance difference (0-255) over the pixels the aircraft covers, and how many those are.
float contrastOf(const std::string& level, int& covered) {
  const fs::path dir = fs::temp_directory_path() / ("rwd-contrast-" + std::to_string(getpid()));
  fs::create_directories(dir);
  Picture with, without;
  for (const bool hide : {false, true}) {
    GameRun run;
    run.options.mode = rwd::RunMode::Offscreen;
    run.options.width = 640;
    run.options.height = 360;
    run.options.quality = "high";
    run.options.configUrl = "";
    run.options.configUrlGiven = true;
    run.options.frameTimes = {1.f / 60.f};
    run.options.screenshot = (dir / (level + (hide ? "-without.png" : "-with.png"))).string();
    run.options.screenshotAt = {kFramesShot};  // only the pictured frame is drawn

    run.afterFrame = [&](std::int64_t f, rwd::Engine& e) {
      if (!hide || f != kFrames - 2) return;
      rwd::SceneObject* nose = objectNamed(e, "frontcheck");
      rwd::SceneObject* aircraft = nose ? nose->parent() : nullptr;
      if (!aircraft) return;
      std::vector<rwd::MeshRenderer*> meshes;
      aircraft->getComponentsInChildren(meshes);
      for (rwd::MeshRenderer* m : meshes) m->setEnabled(false);
    };
    EXPECT_EQ(run.run(level, kFrames, "2 down 40 40\n3 up\n"), 0);
    (hide ? without : with) = read(run.options.screenshot);
  }
  std::error_code ec;
  fs::remove_all(dir, ec);
  double sum = 0;
  covered = 0;
  for (std::size_t i = 0; i < with.luma.size() && i < without.luma.size(); ++i) {
    const float d = std::fabs(with.luma[i] - without.luma[i]);
    if (d < 2.f) continue;  // the same pixel: not the aircraft
    sum += d;
    ++covered;
  }
  return covered ? static_cast<float>(sum / covered) : 0.f;
}

TEST(NightContrast, TheAircraftReadsAtNightAtLeastHalfAsWellAsByDay) {
  int dayPixels = 0, nightPixels = 0;
  const float day = contrastOf("LEVEL2", dayPixels);
  const float night = contrastOf("LEVEL3", nightPixels);
  std::printf("contrast by day %.1f over %d pixels, at night %.1f over %d pixels, ratio %.2f\n", day, dayPixels, night,
              nightPixels, day > 0 ? night / day : 0.f);
  ASSERT_GT(dayPixels, 200);
  ASSERT_GT(nightPixels, 200);
  EXPECT_GE(night, 0.5f * day);
}

}  // namespace
