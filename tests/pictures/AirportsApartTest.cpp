// Ten airports that read as ten places: every pair of levels, pictured from the play camera just
// after the landing is skipped, differs by at least a tenth in the normalised root-mean-square
// difference of their pictures (its own ground, runway and surroundings in view).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/Content.h"
#include "Pictured.h"
#include "support/GameRun.h"

namespace fs = std::filesystem;

namespace {

// Every pixel's red, green and blue, 0 to 1.
std::vector<float> rgbOf(const std::string& png) {
  Photo p;
  std::vector<float> out;
  if (!readPhoto(png, p)) return out;
  for (std::size_t i = 0; i < p.rgba.size(); ++i)
    if (i % 4 != 3) out.push_back(p.rgba[i] / 255.f);
  return out;
}

TEST(AirportsApart, EveryPairOfLevelsLooksApartFromThePlayCamera) {
  const fs::path dir = fs::temp_directory_path() / ("rwd-airports-" + std::to_string(getpid()));
  fs::create_directories(dir);
  std::vector<std::vector<float>> pictures;
  const int count = game::Content::current().levelCount();
  for (int level = 1; level <= count; ++level) {
    GameRun run;
    photograph(run, 320, 180, (dir / ("L" + std::to_string(level) + ".png")).string(), {39});
    ASSERT_EQ(run.run(game::Content::current().level(level)->scene, 40, "2 down 40 40\n3 up\n"), 0);
    pictures.push_back(rgbOf(run.options.screenshot));
    ASSERT_FALSE(pictures.back().empty());
  }
  std::error_code ec;
  fs::remove_all(dir, ec);
  float closest = 1.f;
  std::string pair;
  for (int a = 0; a < count; ++a) {
    for (int b = a + 1; b < count; ++b) {
      double sum = 0;
      for (std::size_t i = 0; i < pictures[a].size(); ++i) sum += (pictures[a][i] - pictures[b][i]) * (pictures[a][i] - pictures[b][i]);
      const float nrmse = static_cast<float>(std::sqrt(sum / static_cast<double>(pictures[a].size())));
      if (nrmse < closest) {
        closest = nrmse;
        pair = "LEVEL" + std::to_string(a + 1) + " and LEVEL" + std::to_string(b + 1);
      }
      EXPECT_GE(nrmse, 0.10f) << "LEVEL" << a + 1 << " and LEVEL" << b + 1 << " look alike";
    }
  }
  std::printf("closest pair: %s, %.3f\n", pair.c_str(), closest);
}

}  // namespace
