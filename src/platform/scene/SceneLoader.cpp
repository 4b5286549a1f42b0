#include "platform/scene/SceneLoader.h"

#include <fstream>
#include <set>
#include <sstream>

#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

namespace rwd {

using nlohmann::json;

namespace {

bool readFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  out = ss.str();
  return true;
}

// Parses JSON text; on a syntax error reports the line and column.
bool parseJson(const std::string& file, const std::string& text, json& out, std::string& error) {
  try {
    out = json::parse(text);
    return true;
  } catch (const json::parse_error& e) {
    std::size_t line = 1, col = 1;
    for (std::size_t i = 0; i + 1 < e.byte && i < text.size(); ++i) {
      if (text[i] == '\n') {
        ++line;
        col = 1;
      } else {
        ++col;
      }
    }
    error = file + ": line " + std::to_string(line) + ", column " + std::to_string(col) + ": JSON syntax error";
    return false;
  }
}

const std::set<std::string, std::less<>> kObjectKeys = {"name",  "tag",    "active",     "position", "rotation",
                                                        "scale", "prefab", "components", "children", "comment"};

}  // namespace

struct SceneLoader::Build {
  SceneLoader& loader;
  Scene& scene;
  std::string file;  // file whose JSON is being read, for messages
  std::string error;
  FieldContext refs;
  int prefabDepth = 0;
  std::vector<PrefabNeed> needs;

  Build(SceneLoader& l, Scene& s, std::string f) : loader(l), scene(s), file(std::move(f)) {}

  bool fail(const std::string& path, const std::string& message) {
    error = file + ": " + (path.empty() ? "/" : path) + ": " + message;
    return false;
  }

  SceneObject* object(const json& j, const std::string& path, SceneObject* parent) {
    if (!j.is_object()) return fail(path, "expected an object"), nullptr;
    for (auto& [k, v] : j.items()) {
      if (!kObjectKeys.count(k)) return fail(path + "/" + k, "unknown key \"" + k + "\""), nullptr;
    }
    SceneObject* o = nullptr;
    if (auto it = j.find("prefab"); it != j.end()) {
      if (!it->is_string()) return fail(path + "/prefab", "expected a prefab name"), nullptr;
      if (prefabDepth > 8) return fail(path + "/prefab", "prefabs nest too deeply"), nullptr;
      std::string perr;
      const json* pj = loader.prefab(it->get<std::string>(), perr);
      if (!pj) return fail(path + "/prefab", perr), nullptr;
      const std::string savedFile = file;
      file = loader.assetsDir_ + "/prefabs/" + it->get<std::string>() + ".json";
      ++prefabDepth;
      o = object(*pj, "", parent);
      --prefabDepth;
      if (!o) return nullptr;  // error names the prefab file
      o->setPrefab(it->get<std::string>());
      file = savedFile;
    } else {
      std::string name = "Object";
      if (auto n = j.find("name"); n != j.end()) {
        if (!n->is_string()) return fail(path + "/name", "expected a string"), nullptr;
        name = n->get<std::string>();
      }
      o = scene.createObject(name, parent);
    }
    if (!properties(j, path, *o)) return nullptr;
    if (auto it = j.find("components"); it != j.end()) {
      if (!it->is_array()) return fail(path + "/components", "expected an array"), nullptr;
      for (std::size_t i = 0; i < it->size(); ++i) {
        if (!component((*it)[i], path + "/components/" + std::to_string(i), *o)) return nullptr;
      }
    }
    if (auto it = j.find("children"); it != j.end()) {
      if (!it->is_array()) return fail(path + "/children", "expected an array"), nullptr;
      for (std::size_t i = 0; i < it->size(); ++i) {
        if (!object((*it)[i], path + "/children/" + std::to_string(i), o)) return nullptr;
      }
    }
    return o;
  }

  bool properties(const json& j, const std::string& path, SceneObject& o) {
    std::string err;
    FieldContext ctx;
    if (auto n = j.find("name"); n != j.end()) {
      if (!n->is_string()) return fail(path + "/name", "expected a string");
      o.setName(n->get<std::string>());
    }
    if (auto t = j.find("tag"); t != j.end()) {
      if (!t->is_string()) return fail(path + "/tag", "expected a string");
      o.setTag(t->get<std::string>());
    }
    if (auto p = j.find("position"); p != j.end()) {
      glm::vec3 v;
      if (!FieldCodec<glm::vec3>::read(*p, v, ctx, err)) return fail(path + "/position", err);
      o.setLocalPosition(v);
    }
    if (auto r = j.find("rotation"); r != j.end()) {
      glm::quat q;
      if (!FieldCodec<glm::quat>::read(*r, q, ctx, err)) return fail(path + "/rotation", err);
      o.setLocalRotation(q);
    }
    if (auto s = j.find("scale"); s != j.end()) {
      glm::vec3 v;
      if (s->is_number()) {
        v = glm::vec3(s->get<float>());
      } else if (!FieldCodec<glm::vec3>::read(*s, v, ctx, err)) {
        return fail(path + "/scale", err);
      }
      o.setLocalScale(v);
    }
    if (auto a = j.find("active"); a != j.end()) {
      if (!a->is_boolean()) return fail(path + "/active", "expected true or false");
      o.setActive(a->get<bool>());
    }
    return true;
  }

  bool component(const json& j, const std::string& path, SceneObject& o) {
    if (!j.is_object()) return fail(path, "expected an object with a \"class\"");
    auto c = j.find("class");
    if (c == j.end() || !c->is_string()) return fail(path + "/class", "expected the name of a class");
    const ClassInfo* info = loader.registry_.find(c->get<std::string>());
    if (!info) return fail(path + "/class", "unknown class \"" + c->get<std::string>() + "\"");
    auto made = info->create();
    Behaviour* b = made.get();
    for (auto& [k, v] : j.items()) {
      if (k == "class" || k == "comment") continue;
      if (k == "enabled") {
        if (!v.is_boolean()) return fail(path + "/enabled", "expected true or false");
        b->setEnabled(v.get<bool>());
        continue;
      }
      const FieldInfo* f = info->field(k);
      if (!f) return fail(path + "/" + k, "unknown field \"" + k + "\" of class " + info->name);
      std::string err;
      refs.file = file;
      refs.path = path + "/" + k;
      if (!f->set(*b, v, refs, err)) return fail(refs.path, err);
    }
    for (const std::string& p : info->requiredPrefabs) needs.push_back(PrefabNeed{file + ": " + path, info->name, p});
    o.addComponent(std::move(made), info);
    return true;
  }

  // Object references resolve inside `root`'s subtree first, then in the whole scene.
  bool resolve(SceneObject* root) {
    for (auto& r : refs.refs) {
      SceneObject* target = nullptr;
      if (root) {
        if (root->name() == r.name)
          target = root;
        else
          target = root->findChild(r.name);
      }
      if (!target) target = scene.findIncludingHidden(r.name);
      if (!target) target = scene.manager().persistent().findIncludingHidden(r.name);
      if (!target) {
        file = r.file;  // the reference may sit in a prefab the scene uses
        return fail(r.path, "no object named \"" + r.name + "\"");
      }
      *r.target = ObjectRef(target);
    }
    refs.refs.clear();
    return true;
  }
};

SceneLoader::SceneLoader(ClassRegistry& registry, std::string assetsDir)
    : registry_(registry), assetsDir_(std::move(assetsDir)) {}

bool SceneLoader::loadScene(const std::string& file, Scene& scene, std::string& error, std::vector<PrefabNeed>* needs) {
  std::string text;
  if (!readFile(file, text)) {
    error = file + ": cannot be read";
    return false;
  }
  json root;
  if (!parseJson(file, text, root, error)) return false;
  Build b{*this, scene, file};
  if (!root.is_object()) {
    b.fail("", "expected an object with \"objects\"");
    error = b.error;
    return false;
  }
  for (auto& [k, v] : root.items()) {
    if (k != "objects" && k != "comment") {
      b.fail("/" + k, "unknown key \"" + k + "\"");
      error = b.error;
      return false;
    }
  }
  auto objs = root.find("objects");
  if (objs == root.end() || !objs->is_array()) {
    b.fail("/objects", "expected an array of objects");
    error = b.error;
    return false;
  }
  for (std::size_t i = 0; i < objs->size(); ++i) {
    if (!b.object((*objs)[i], "/objects/" + std::to_string(i), nullptr)) {
      error = b.error;
      return false;
    }
  }
  b.file = file;
  if (!b.resolve(nullptr)) {
    error = b.error;
    return false;
  }
  if (needs) needs->insert(needs->end(), b.needs.begin(), b.needs.end());
  return true;
}

bool SceneLoader::tryPrefab(std::string_view prefabName, Scene& scene, std::string& error) {
  const std::size_t before = scene.objects_.size();
  SceneObject* root = instantiate(prefabName, scene, error);
  scene.discardFrom(before);
  return root != nullptr;
}

const json* SceneLoader::prefab(std::string_view name, std::string& error) {
  if (auto it = prefabs_.find(name); it != prefabs_.end()) return &it->second;
  // Prefab names come from scene data and shared values: keep them inside the prefab folder.
  if (name.empty() || name.find("..") != std::string_view::npos || name.find('\\') != std::string_view::npos ||
      name.front() == '/') {
    error = "invalid prefab name \"" + std::string(name) + "\"";
    return nullptr;
  }
  const std::string file = assetsDir_ + "/prefabs/" + std::string(name) + ".json";
  std::string text;
  if (!readFile(file, text)) {
    error = "no prefab \"" + std::string(name) + "\" (" + file + ")";
    return nullptr;
  }
  json j;
  if (!parseJson(file, text, j, error)) return nullptr;
  return &prefabs_.emplace(std::string(name), std::move(j)).first->second;
}

SceneObject* SceneLoader::instantiate(std::string_view prefabName, Scene& scene, std::string& error) {
  const json* pj = prefab(prefabName, error);
  if (!pj) return nullptr;
  Build b{*this, scene, assetsDir_ + "/prefabs/" + std::string(prefabName) + ".json"};
  const std::size_t before = scene.objects_.size();
  SceneObject* root = b.object(*pj, "", nullptr);
  if (root && b.resolve(root)) return root;
  error = b.error;
  // Take back what was built: none of its behaviours has run yet.
  scene.discardFrom(before);
  return nullptr;
}

}  // namespace rwd
