// Scene and prefab files built to hurt the loader: nesting far past any real file, prefab copies
// that multiply, files that are not files, numbers past every integer type. Each must give an
// error naming the file (and the place in it), never a crash, a hang or gigabytes.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "Harness.h"

using namespace rwd;
namespace fs = std::filesystem;

namespace {

struct Counter : Behaviour {
  int count = 0;
};

// A game data folder of the test's own, filled by each case.
struct DataFolder {
  fs::path dir;
  DataFolder() {
    std::string tmpl = (fs::temp_directory_path() / "rwd-hostile-XXXXXX").string();
    if (mkdtemp(tmpl.data())) dir = tmpl;
    fs::create_directories(dir / "scenes");
    fs::create_directories(dir / "prefabs");
    fs::create_directory_symlink(fs::path(RWD_DEFAULT_ASSETS) / "content", dir / "content");
  }
  ~DataFolder() {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  void write(const std::string& file, const std::string& text) const { std::ofstream(dir / file, std::ios::trunc) << text; }
};

// An object with `depth` levels of children below it, written without recursion.
std::string nestedObject(int depth) {
  std::string text;
  for (int i = 0; i < depth; ++i) text += "{\"children\": [";
  text += "{}";
  for (int i = 0; i < depth; ++i) text += "]}";
  return text;
}

struct HostileCase {
  const char* name;
  std::function<void(const DataFolder&)> make;  // writes scenes/Hostile.json and what it uses
  std::vector<std::string> messages;            // each must appear in the error
};

const HostileCase kCases[] = {
    {"SceneNestedTwentyThousandDeep",
     [](const DataFolder& d) { d.write("scenes/Hostile.json", "{\"objects\": [" + nestedObject(20000) + "]}"); },
     {"scenes/Hostile.json: /objects/0/children/0/children/0/", "nested more than 64 levels deep"}},
    {"PrefabNestedTwentyThousandDeep",
     [](const DataFolder& d) {
       d.write("scenes/Hostile.json", R"({"objects": [{"prefab": "deep"}]})");
       d.write("prefabs/deep.json", nestedObject(20000));
     },
     {"prefabs/deep.json: /children/0/children/0/", "nested more than 64 levels deep"}},
    {"PrefabCopiesThatMultiply",
     [](const DataFolder& d) {
       // p0 holds ten copies of p1, each of which holds ten copies of p2...: ten million objects.
       d.write("scenes/Hostile.json", R"({"objects": [{"prefab": "p0"}]})");
       for (int level = 0; level < 7; ++level) {
         std::string children;
         for (int i = 0; i < 10; ++i)
           children += std::string(i ? ", " : "") + "{\"prefab\": \"p" + std::to_string(level + 1) + "\"}";
         d.write("prefabs/p" + std::to_string(level) + ".json", "{\"children\": [" + children + "]}");
       }
       d.write("prefabs/p7.json", "{}");
     },
     {"scenes/Hostile.json builds more than 20000 objects"}},
    {"SceneIsAFolder",
     [](const DataFolder& d) { fs::create_directory(d.dir / "scenes/Hostile.json"); },
     {"scenes/Hostile.json: cannot be read"}},
    {"SceneIsAFifo",
     [](const DataFolder& d) { mkfifo((d.dir / "scenes/Hostile.json").c_str(), 0600); },
     {"scenes/Hostile.json: cannot be read"}},
    {"PrefabIsAFifo",
     [](const DataFolder& d) {
       d.write("scenes/Hostile.json", R"({"objects": [{"prefab": "pipe"}]})");
       mkfifo((d.dir / "prefabs/pipe.json").c_str(), 0600);
     },
     {"scenes/Hostile.json: /objects/0/prefab: prefab \"pipe\": ", "prefabs/pipe.json: cannot be read"}},
    {"IntegerPastEveryType",
     [](const DataFolder& d) {
       d.write("scenes/Hostile.json", R"({"objects": [{"components": [{"class": "Counter", "count": 18446744073709551615}]}]})");
     },
     {"scenes/Hostile.json: /objects/0/components/0/count: number out of range"}},
    {"IntegerJustPastInt",
     [](const DataFolder& d) {
       d.write("scenes/Hostile.json", R"({"objects": [{"components": [{"class": "Counter", "count": 2147483648}]}]})");
     },
     {"scenes/Hostile.json: /objects/0/components/0/count: number out of range"}},
};

class HostileData : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostileData, IsRefusedWithAnErrorNamingTheFile) {
  DataFolder data;
  GetParam().make(data);
  Harness h;
  h.registry.add<Counter>("Counter", [](ClassBuilder<Counter>& c) { c.field("count", &Counter::count); });
  h.scenes = std::make_unique<SceneManager>(h.engine, data.dir.string());
  h.engine.scenes = h.scenes.get();
  std::string err;
  EXPECT_FALSE(h.scenes->loadNow("Hostile", err));
  for (const std::string& m : GetParam().messages) EXPECT_NE(err.find(m), std::string::npos) << m << "\nerror: " << err;
  EXPECT_FALSE(h.scenes->hasActive());
}

INSTANTIATE_TEST_SUITE_P(Table, HostileData, ::testing::ValuesIn(kCases),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(HostileData, NestingUpToTheLimitStillLoads) {
  DataFolder data;
  // 63 levels in all: the file's object and array, 30 objects each with its children array, and
  // the innermost object; one more pair of levels is too many.
  data.write("scenes/Deep.json", "{\"objects\": [" + nestedObject(30) + "]}");
  Harness h;
  h.scenes = std::make_unique<SceneManager>(h.engine, data.dir.string());
  h.engine.scenes = h.scenes.get();
  std::string err;
  EXPECT_TRUE(h.scenes->loadNow("Deep", err)) << err;
  data.write("scenes/Deeper.json", "{\"objects\": [" + nestedObject(31) + "]}");
  h.scenes = std::make_unique<SceneManager>(h.engine, data.dir.string());
  h.engine.scenes = h.scenes.get();
  EXPECT_FALSE(h.scenes->loadNow("Deeper", err));
}

// A change to a broken scene (a result screen, say) must not leave the game where it was.
TEST(HostileData, AChangeToABrokenSceneGoesToTheFallbackScene) {
  DataFolder data;
  data.write("scenes/Level.json", R"({"objects": [{"name": "plane"}]})");
  data.write("scenes/Menu.json", R"({"objects": [{"name": "menu"}]})");
  data.write("scenes/Result.json", R"({"objects": [{"name": 5}]})");
  Harness h;
  h.scenes = std::make_unique<SceneManager>(h.engine, data.dir.string());
  h.engine.scenes = h.scenes.get();
  h.scenes->setFallbackScene("Menu");
  std::string err;
  ASSERT_TRUE(h.scenes->loadNow("Level", err)) << err;
  h.scenes->load("Result");
  h.frame();
  EXPECT_EQ(h.scenes->activeName(), "Menu");
  EXPECT_TRUE(h.log.logged("scenes/Result.json: /objects/0/name: expected a string"));
  EXPECT_TRUE(h.log.logged("Scene \"Result\" cannot be shown; going to \"Menu\" instead"));

  // The fallback itself broken: the game stays where it is rather than looping.
  data.write("scenes/Menu.json", "{");
  h.scenes->load("Result");
  h.frame();
  EXPECT_EQ(h.scenes->activeName(), "Menu");
  h.scenes->load("Menu");
  h.frame();
  EXPECT_EQ(h.scenes->activeName(), "Menu");
  EXPECT_NE(h.scenes->find("menu"), nullptr);
}

}  // namespace
