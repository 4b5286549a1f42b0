// The aircraft must read against the ground at night as well as half as by day: the contrast
// of the aircraft's pixels against what the same frame shows behind them without it (the
// aircraft's looks switched off for the last frame), from the play camera just after the skip.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "platform/render/MeshRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "Pictured.h"
#include "support/GameRun.h"
#include "support/SceneLookup.h"

namespace fs = std::filesystem;

namespace {

constexpr std::int64_t kFrames = 90;
constexpr std::int64_t kFramesShot = kFrames - 1;

// Luminance (0-255) of every pixel.
std::vector<float> lumaOf(const std::string& png) {
  Photo p;
  std::vector<float> luma;
  if (!readPhoto(png, p)) return luma;
  for (int y = 0; y < p.h; ++y)
    for (int x = 0; x < p.w; ++x) luma.push_back(0.2126f * p.at(x, y)[0] + 0.7152f * p.at(x, y)[1] + 0.0722f * p.at(x, y)[2]);
  return luma;
}

// Mean luminance difference (0-255) over the pixels the aircraft covers, and how many those are.
float contrastOf(const std::string& level, int& covered) {
  const fs::path dir = fs::temp_directory_path() / ("rwd-contrast-" + std::to_string(getpid()));
  fs::create_directories(dir);
  std::vector<float> with, without;
  for (const bool hide : {false, true}) {
    GameRun run;
    photograph(run, 640, 360, (dir / (level + (hide ? "-without.png" : "-with.png"))).string(), {kFramesShot});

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
    (hide ? without : with) = lumaOf(run.options.screenshot);
  }
  std::error_code ec;
  fs::remove_all(dir, ec);
  double sum = 0;
  covered = 0;
  for (std::size_t i = 0; i < with.size() && i < without.size(); ++i) {
    const float d = std::fabs(with[i] - without[i]);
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
