// Every screen photographed at 1280x720 and 2400x1080, half-way through its opening tweens and
// settled, against kept references: a moved inset, a changed size, delay or easing shows as
// cells of the picture that changed. A reference is the picture's mean colour in a grid of
// 32 columns (as many rows as the shape gives), so it stays small, readable text and forgives
// the rasteriser's last-bit differences between machines.
//
// After an intended change, rewrite the references and look at the pictures they came from:
//   RWD_UPDATE_PICTURES=1 build/release/tests/test_pictures
//   (the pictures stay in $TMPDIR/rwd-pictures/ to be looked at; git diff shows which changed;
//   a test run keeps the pictures that did not match in $TMPDIR/rwd-pictures-<pid>/)
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Pictured.h"
#include "support/GameRun.h"

namespace fs = std::filesystem;

namespace {

constexpr int kColumns = 32;
// A cell may differ by this much in a channel (of 255) before it counts as changed; a picture
// may have no changed cell.
constexpr int kCellTolerance = 12;
constexpr std::int64_t kMidTween = 30;  // half a second in: the screens' widgets on their way
constexpr std::int64_t kSettled = 150;  // two and a half seconds in: every opening tween done

struct Grid {
  int columns = 0, rows = 0;
  std::vector<int> rgb;  // columns * rows * 3
  int at(int c, int r, int ch) const { return rgb[(static_cast<std::size_t>(r) * columns + c) * 3 + ch]; }
};

bool gridOf(const std::string& png, Grid& out, std::string& error) {
  Photo p;
  if (!readPhoto(png, p)) {
    error = "cannot read " + png + ": " + IMG_GetError();
    return false;
  }
  out.columns = kColumns;
  out.rows = std::max(1, static_cast<int>(kColumns * p.h / p.w));
  out.rgb.assign(static_cast<std::size_t>(out.columns) * out.rows * 3, 0);
  std::vector<long long> sum(out.rgb.size(), 0), count(static_cast<std::size_t>(out.columns) * out.rows, 0);
  for (int y = 0; y < p.h; ++y) {
    const int r = std::min(out.rows - 1, y * out.rows / p.h);
    for (int x = 0; x < p.w; ++x) {
      const int c = std::min(out.columns - 1, x * out.columns / p.w);
      const std::size_t cell = static_cast<std::size_t>(r) * out.columns + c;
      for (int ch = 0; ch < 3; ++ch) sum[cell * 3 + ch] += p.at(x, y)[ch];
      ++count[cell];
    }
  }
  for (std::size_t cell = 0; cell < count.size(); ++cell)
    for (int ch = 0; ch < 3; ++ch) out.rgb[cell * 3 + ch] = static_cast<int>((sum[cell * 3 + ch] + count[cell] / 2) / std::max(1LL, count[cell]));
  return true;
}

std::string text(const Grid& g) {
  std::ostringstream o;
  o << g.columns << "x" << g.rows << "\n";
  char hex[8];
  for (int r = 0; r < g.rows; ++r) {
    for (int c = 0; c < g.columns; ++c) {
      std::snprintf(hex, sizeof hex, "%02x%02x%02x", g.at(c, r, 0), g.at(c, r, 1), g.at(c, r, 2));
      o << (c ? " " : "") << hex;
    }
    o << "\n";
  }
  return o.str();
}

bool parse(const std::string& path, Grid& g) {
  std::ifstream in(path);
  char x = 0;
  if (!(in >> g.columns >> x >> g.rows) || x != 'x' || g.columns <= 0 || g.rows <= 0 || g.columns * g.rows > 4096) return false;
  g.rgb.clear();
  std::string cell;
  while (in >> cell) {
    if (cell.size() != 6) return false;
    for (int ch = 0; ch < 3; ++ch) g.rgb.push_back(std::stoi(cell.substr(ch * 2, 2), nullptr, 16));
  }
  return g.rgb.size() == static_cast<std::size_t>(g.columns) * g.rows * 3;
}

struct Screen {
  const char* name;   // the reference's name
  const char* scene;  // where the run starts
  const char* script; // input, frame by frame
};

// A tap skips the landing; P opens the pause panel once the aircraft is on its wheels.
const Screen kScreens[] = {
    {"startup", "Startup", ""},
    {"menu", "Menu", ""},
    {"settings", "settingsnew", ""},
    {"loading", "Loading", ""},
    {"aircraft-selection", "TruckSelection", ""},
    {"level-selection", "LEVELSELECTION", ""},
    {"level1", "LEVEL1", "2 down 40 40\n3 up\n"},
    {"level1-paused", "LEVEL1", "2 down 40 40\n3 up\n100 keydown p\n101 keyup p\n"},
    {"level-complete", "levelcomplete", ""},
    {"level-fail", "levelfail", ""},
    {"game-win", "gamewin", ""},
};

struct Shape {
  int w, h;
};
const Shape kShapes[] = {{1280, 720}, {2400, 1080}};

class ScreenPictures : public ::testing::TestWithParam<std::tuple<int, int>> {};

TEST_P(ScreenPictures, MatchTheirReferencesHalfWayAndSettled) {
  const Screen& screen = kScreens[std::get<0>(GetParam())];
  const Shape shape = kShapes[std::get<1>(GetParam())];
  const bool update = std::getenv("RWD_UPDATE_PICTURES") != nullptr;
  // A run of its own writes its own folder (two builds' tests may run at once); the pictures of
  // a refresh are left in one place to be looked at.
  const fs::path shots = fs::temp_directory_path() / (update ? std::string("rwd-pictures") : "rwd-pictures-" + std::to_string(getpid()));
  fs::create_directories(shots);
  const std::string stem = std::string(screen.name) + "-" + std::to_string(shape.w) + "x" + std::to_string(shape.h);
  GameRun run;
  photograph(run, shape.w, shape.h, (shots / (stem + ".png")).string(), {kMidTween, kSettled});
  ASSERT_EQ(run.run(screen.scene, kSettled + 1, screen.script), 0);
  for (std::int64_t frame : {kMidTween, kSettled}) {
    const std::string name = stem + "-" + std::to_string(frame);
    SCOPED_TRACE(name);
    Grid got;
    std::string error;
    ASSERT_TRUE(gridOf((shots / (stem + "-" + std::to_string(frame) + ".png")).string(), got, error)) << error;
    const std::string ref = std::string(RWD_TEST_DIR) + "/references/" + name + ".txt";
    if (update) {
      std::ofstream(ref) << text(got);
      continue;
    }
    Grid want;
    ASSERT_TRUE(parse(ref, want)) << ref << " is missing or unreadable; RWD_UPDATE_PICTURES=1 writes it";
    ASSERT_EQ(want.columns, got.columns);
    ASSERT_EQ(want.rows, got.rows);
    std::string changed;
    int count = 0;
    for (int r = 0; r < got.rows; ++r)
      for (int c = 0; c < got.columns; ++c) {
        int worst = 0;
        for (int ch = 0; ch < 3; ++ch) worst = std::max(worst, std::abs(got.at(c, r, ch) - want.at(c, r, ch)));
        if (worst > kCellTolerance) {
          if (++count <= 8) changed += " (" + std::to_string(c) + "," + std::to_string(r) + ") by " + std::to_string(worst);
        }
      }
    EXPECT_EQ(count, 0) << count << " of " << got.columns * got.rows << " cells changed, e.g." << changed << "; picture "
                        << (shots / (stem + "-" + std::to_string(frame) + ".png")).string();
  }
  // A picture that matched is not needed; one that did not stays to be looked at.
  if (!update && !HasFailure()) {
    std::error_code ec;
    for (const std::string& suffix : {std::string(), "-" + std::to_string(kMidTween), "-" + std::to_string(kSettled)}) fs::remove(shots / (stem + suffix + ".png"), ec);
    fs::remove(shots, ec);  // once empty
  }
}

// No screen opens on the engine's own default sky and ground: each has its own backdrop from
// its first frame, so a scene change never flashes a blue sky over a grey plane.
TEST(ScreenBackdrops, NoScreenOpensOnTheDefaultSky) {
  // The default environment's sky: a light blue from overhead to the horizon (a screen's own
  // backdrops are dark blues, its pictures warmer or darker).
  auto skyBlue = [](const std::uint8_t* p) { return p[2] >= 185 && p[2] - p[0] >= 35 && p[2] - p[1] >= 20; };
  const fs::path shots = fs::temp_directory_path() / ("rwd-backdrops-" + std::to_string(getpid()));
  fs::create_directories(shots);
  for (const char* scene : {"Startup", "GameConfig", "Menu", "settingsnew", "Loading", "LEVELSELECTION", "levelcomplete",
                            "levelfail", "gamewin"}) {
    SCOPED_TRACE(scene);
    GameRun run;
    photograph(run, 320, 180, (shots / (std::string(scene) + ".png")).string(), {0, 1, 2, 3});
    ASSERT_EQ(run.run(scene, 5), 0);
    for (int frame = 0; frame <= 3; ++frame) {
      const std::string png = (shots / (std::string(scene) + "-" + std::to_string(frame) + ".png")).string();
      Photo px;
      ASSERT_TRUE(readPhoto(png, px)) << png;
      int skyish = 0;
      for (int y = 0; y < px.h; ++y)
        for (int x = 0; x < px.w; ++x) skyish += skyBlue(px.at(x, y)) ? 1 : 0;
      const int all = px.w * px.h;
      EXPECT_LT(skyish, all / 20) << "frame " << frame << ": " << skyish << " of " << all << " pixels are the default sky's";
    }
  }
  std::error_code ec;
  if (!HasFailure()) fs::remove_all(shots, ec);
}

std::string caseName(const ::testing::TestParamInfo<std::tuple<int, int>>& info) {
  std::string n = kScreens[std::get<0>(info.param)].name;
  std::replace(n.begin(), n.end(), '-', '_');
  const Shape s = kShapes[std::get<1>(info.param)];
  return n + "_" + std::to_string(s.w) + "x" + std::to_string(s.h);
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, ScreenPictures,
                         ::testing::Combine(::testing::Range(0, static_cast<int>(std::size(kScreens))), ::testing::Range(0, 2)),
                         caseName);

}  // namespace
