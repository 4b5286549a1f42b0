// libFuzzer target for the scene and prefab loader: the input is written as a scene file and as
// a prefab, and the scene is built through the scene manager as the game builds its scenes. Any
// text must give a scene or an error naming a file, never a crash, a leak or a read out of
// bounds. Two probe classes carry a field of every codec type (and the mesh and material readers
// of MeshRenderer), and two fixed prefabs give the copies and overrides something to reach into.
#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "platform/render/Material.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshData.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/CoreServices.h"
#include "platform/scene/ObjectRef.h"
#include "platform/scene/SceneManager.h"

namespace {

struct Probe : rwd::Behaviour {
  bool flag = false;
  int count = 0;
  float speed = 0.f;
  double weight = 0.0;
  std::string label;
  glm::vec2 size{0.f};
  glm::vec3 offset{0.f};
  glm::vec4 colour{0.f};
  glm::quat turn{1.f, 0.f, 0.f, 0.f};
  rwd::ObjectRef target;
  nlohmann::json extra;
  std::vector<float> steps;
  std::vector<std::string> names;
  std::vector<rwd::ObjectRef> targets;
  std::vector<glm::vec3> points;
  rwd::MeshData mesh;
  rwd::Material material;
};

struct Needy : rwd::Behaviour {
  int level = 0;
};

std::string assets;

void writeFile(const std::string& path, const char* data, std::size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(data, static_cast<std::streamsize>(size));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  namespace fs = std::filesystem;
  const fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
  assets = (base / ("rwd-scene-fuzz-" + std::to_string(getpid()))).string();
  fs::create_directories(assets + "/scenes");
  fs::create_directories(assets + "/prefabs");
  const std::string box = R"({"name": "box", "components": [{"class": "Probe", "count": 1, "target": "lid"}],)"
                          R"( "children": [{"name": "lid", "components": [{"class": "Needy"}]}]})";
  const std::string panel = R"({"name": "panel", "scale": 2, "children": [{"prefab": "box", "name": "inner"}]})";
  writeFile(assets + "/prefabs/box.json", box.data(), box.size());
  writeFile(assets + "/prefabs/panel.json", panel.data(), panel.size());
  rwd::Log::setLevel(rwd::LogLevel::Off);
  std::atexit([] {
    std::error_code ec;
    std::filesystem::remove_all(assets, ec);
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const char* text = reinterpret_cast<const char*>(data);
  writeFile(assets + "/scenes/Fuzz.json", text, size);
  writeFile(assets + "/prefabs/fuzz.json", text, size);
  rwd::CoreServices core;
  core.registry.add<Probe>("Probe", [](rwd::ClassBuilder<Probe>& c) {
    c.field("flag", &Probe::flag).field("count", &Probe::count).field("speed", &Probe::speed);
    c.field("weight", &Probe::weight).field("label", &Probe::label).field("size", &Probe::size);
    c.field("offset", &Probe::offset).field("colour", &Probe::colour).field("turn", &Probe::turn);
    c.field("target", &Probe::target).field("extra", &Probe::extra).field("steps", &Probe::steps);
    c.field("names", &Probe::names).field("targets", &Probe::targets).field("points", &Probe::points);
    // The mesh and material readers of MeshRenderer, without its GPU side.
    c.custom("mesh", [](Probe& p, const nlohmann::json& v, rwd::FieldContext&, std::string& err) {
      return rwd::MeshBuilder::fromJson(v, p.mesh, err);
    });
    c.custom("material", [](Probe& p, const nlohmann::json& v, rwd::FieldContext&, std::string& err) {
      return rwd::Material::fromJson(v, p.material, err);
    });
  });
  core.registry.add<Needy>("Needy", [](rwd::ClassBuilder<Needy>& c) { c.field("level", &Needy::level).requiresPrefab("panel"); });
  {
    rwd::SceneManager scenes(core.engine, assets);
    core.engine.scenes = &scenes;
    std::string error;
    const bool loaded = scenes.loadNow("Fuzz", error);
    // RWD_FUZZ_SHOW=1 says what became of each input, for writing seeds that get far.
    if (std::getenv("RWD_FUZZ_SHOW")) std::fprintf(stderr, "%s\n", loaded ? "loaded" : error.c_str());
    // A refused scene says which file is at fault.
    if (!loaded && error.find(assets) == std::string::npos) std::abort();
    if (loaded != scenes.hasActive()) std::abort();
    // The same text as a prefab, copied into whatever scene there is.
    if (loaded) {
      std::string perr;
      if (!scenes.loader().tryPrefab("fuzz", scenes.active(), perr) && perr.empty()) std::abort();
    }
    scenes.shutdown();
  }
  return 0;
}
