// A result screen that cannot be built is found only when a level is won: the game must then go
// to the menu rather than stay on the parked aircraft for good.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "platform/scene/Engine.h"
#include "platform/scene/SceneManager.h"
#include "support/GameRun.h"

namespace fs = std::filesystem;

namespace {

TEST(BrokenResultScene, WinningALevelGoesToTheMenuWithTheFileNamed) {
  std::random_device rd;
  const fs::path dir = fs::temp_directory_path() / ("rwd-broken-result-" + std::to_string(rd()));
  fs::create_directories(dir / "scenes");
  for (const char* linked : {"ui", "sounds", "prefabs", "content"})
    fs::create_directory_symlink(fs::path(RWD_DEFAULT_ASSETS) / linked, dir / linked);
  for (auto& e : fs::directory_iterator(fs::path(RWD_DEFAULT_ASSETS) / "scenes")) fs::copy(e.path(), dir / "scenes");
  std::ofstream(dir / "scenes" / "levelcomplete.json", std::ios::trunc) << R"({"objects": [{"name": "card", "active": "yes"}]})";

  std::ifstream in(std::string(RWD_TEST_DIR) + "/../driving/park_level1.txt");
  ASSERT_TRUE(in);
  std::stringstream script;
  script << in.rdbuf();
  GameRun run;
  run.options.assetsDir = dir.string();
  std::string last;
  run.afterFrame = [&](std::int64_t, rwd::Engine& e) { last = e.scenes->activeName(); };
  EXPECT_EQ(run.run("LEVEL1", 1700, script.str()), 0);
  EXPECT_TRUE(run.requested("levelcomplete"));
  EXPECT_EQ(last, "Menu");
  EXPECT_TRUE(run.logged("scenes/levelcomplete.json: /objects/0/active: expected true or false"));
  EXPECT_TRUE(run.logged("Scene \"levelcomplete\" cannot be shown; going to \"Menu\" instead"));
  std::error_code ec;
  fs::remove_all(dir, ec);
}

}  // namespace
